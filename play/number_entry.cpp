#include "game.h"
namespace kolvash {
int readGameNumber(std::string_view, int current) { return current; }
}
