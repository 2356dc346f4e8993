// The tiles and icons drawn larger than their stored pictures: drawn again
// at that size rather than enlarged, still the same pictures when reduced
// back, and the high-contrast look and the marks' cues measured from the
// drawn pixels.
#include "artwork.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <QResource>
#include <gtest/gtest.h>

#include "colour_vision.h"
#include "picture.h"

namespace kolvash::ui {
namespace {

using test::Vision;

constexpr QRgb kFaces[] = {0xEFEFEF, 0xAAFFAA, 0xFFFF80};
// The box the marks keep to, in the stored picture's pixels.
constexpr int kMarkLeft = 4, kMarkRight = 43, kMarkTop = 7, kMarkBottom = 52;

bool sameColour(QRgb a, QRgb b) {
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

// The pixels of the marks' outlines in the stored picture: inside the face,
// not face-coloured, beside a face-coloured pixel. An enlargement paints each
// of them as a uniform block.
std::vector<QPoint> strokeEdges(const QImage& stored) {
    const QRgb face = stored.pixel(2, 2);
    std::vector<QPoint> edges;
    for (int y = 2; y < 58; ++y) {
        for (int x = 2; x < 46; ++x) {
            if (sameColour(stored.pixel(x, y), face)) continue;
            const bool beside = sameColour(stored.pixel(x - 1, y), face) ||
                                sameColour(stored.pixel(x + 1, y), face) ||
                                sameColour(stored.pixel(x, y - 1), face) ||
                                sameColour(stored.pixel(x, y + 1), face);
            if (beside) edges.push_back({x, y});
        }
    }
    return edges;
}

bool uniformBlock(const QImage& drawn, QPoint at, int scale) {
    const QRgb first = drawn.pixel(at * scale);
    for (int j = 0; j < scale; ++j)
        for (int i = 0; i < scale; ++i)
            if (drawn.pixel(at.x() * scale + i, at.y() * scale + j) != first) return false;
    return true;
}

// The drawn picture reduced back to the stored size, each pixel the mean
// of its block.
QImage reduced(const QImage& drawn, int scale) {
    QImage out(drawn.width() / scale, drawn.height() / scale, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            int sum[4] = {};
            for (int j = 0; j < scale; ++j) {
                for (int i = 0; i < scale; ++i) {
                    const QRgb p = drawn.pixel(x * scale + i, y * scale + j);
                    sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), sum[3] += qAlpha(p);
                }
            }
            const int n = scale * scale;
            out.setPixel(x, y, qRgba(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n));
        }
    }
    return out;
}

// The mean over all pixels and the four channels of the absolute
// difference, 0..255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

// The stored picture with the marks on its face moved one pixel to the right.
QImage marksMovedRight(const QImage& stored) {
    QImage moved = stored.copy();
    for (int y = 1; y < 59; ++y)
        for (int x = 46; x > 1; --x) moved.setPixel(x, y, stored.pixel(x - 1, y));
    return moved;
}

// Most stroke edges of every marked face are drawn afresh, and reduced back
// the picture is within 12 of 255 of the stored one on average over its
// pixels and channels, and closer to it than the stored picture with its
// marks moved by one pixel.
TEST(DrawnTiles, AreDrawnAfreshAtTwoAndThreeTimesAndReduceToTheStoredPicture) {
    constexpr double kLargestMeanDifference = 12.0;
    const Artwork art;
    for (int scale : {2, 3}) {
        double worstShare = 1, worstDifference = 0, closest = 99;
        for (int index = 0; index < kKinds; ++index) {
            for (int set = 0; set < 3; ++set) {
                SCOPED_TRACE(testing::Message()
                             << "scale " << scale << " index " << index << " set " << set);
                const Face face = static_cast<Face>(set);
                const QImage stored =
                    art.tile(face, index).convertToFormat(QImage::Format_ARGB32_Premultiplied);
                const QImage& drawn = art.tile(face, index, Mark::none, {}, scale);
                ASSERT_EQ(drawn.size(), stored.size() * scale);
                const double difference = meanDifference(reduced(drawn, scale), stored);
                EXPECT_LE(difference, kLargestMeanDifference);
                if (index > 0) {
                    const double moved = meanDifference(marksMovedRight(stored), stored);
                    EXPECT_LT(difference, moved);
                    closest = std::min(closest, moved / difference);
                }
                worstDifference = std::max(worstDifference, difference);
                const std::vector<QPoint> edges = strokeEdges(stored);
                if (index == 0) {
                    EXPECT_TRUE(edges.empty()); // the white dragon has no marks
                    continue;
                }
                int fresh = 0;
                for (QPoint at : edges) fresh += !uniformBlock(drawn, at, scale);
                const double share = static_cast<double>(fresh) / edges.size();
                EXPECT_GT(share, 0.5);
                worstShare = std::min(worstShare, share);
            }
        }
        std::printf(
            "scale %d: fewest stroke edges drawn afresh %.2f, largest mean difference %.2f, "
            "moving the marks by a pixel makes at least %.2f times as much\n",
            scale, worstShare, worstDifference, closest);
    }
}

// The drawing the game uses for other sizes and looks is the generator's: at
// scale 1 it gives every stored picture pixel for pixel.
TEST(DrawnTiles, AtTheStoredSizeAreTheStoredPictures) {
    const Artwork art; // registers the resources
    const QResource outlines(QStringLiteral(":/kolvash/art/glyphs.txt"));
    const std::optional<artgen::FaceGlyphs> glyphs =
        artgen::readGlyphs(outlines.uncompressedData());
    ASSERT_TRUE(glyphs);
    for (int set = 0; set < 3; ++set) {
        for (int index = 0; index < kKinds; ++index) {
            SCOPED_TRACE(testing::Message() << "set " << set << " index " << index);
            const QImage drawn = artgen::drawTilePicture(index, *glyphs, kFaces[set],
                                                         artgen::TileLook::standard, 1.0);
            EXPECT_TRUE(drawn == art.tile(static_cast<Face>(set), index)
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
}

// Reduced back, the icons are within 10 of 255 of the stored ones on average.
TEST(DrawnIcons, AreDrawnAfreshAndReduceToTheStoredIcons) {
    const Artwork art;
    const struct {
        const char* name;
        QImage stored;
        QImage (Artwork::*draw)(qreal) const;
    } icons[] = {{"sun", art.programIcon32(), &Artwork::sun},
                 {"notice", art.notice32(), &Artwork::notice}};
    for (const auto& icon : icons) {
        for (int scale : {2, 3}) {
            SCOPED_TRACE(testing::Message() << icon.name << " at " << scale);
            const QImage drawn = (art.*icon.draw)(scale);
            ASSERT_EQ(drawn.size(), QSize(32, 32) * scale);
            const double difference = meanDifference(reduced(drawn, scale), icon.stored);
            EXPECT_LE(difference, 10.0);
            // Along the figure's outline the blocks are smooth, not enlarged pixels.
            int outline = 0, fresh = 0;
            for (int y = 1; y < 31; ++y) {
                for (int x = 1; x < 31; ++x) {
                    auto clear = [&](int px, int py) {
                        return qAlpha(icon.stored.pixel(px, py)) == 0;
                    };
                    if (clear(x, y) ||
                        !(clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)))
                        continue;
                    ++outline;
                    fresh += !uniformBlock(drawn, QPoint(x, y), scale);
                }
            }
            EXPECT_GT(fresh, outline / 2);
            if (std::getenv("KOLVASH_ART_DUMP"))
                drawn.save(QString("/tmp/artwork/%1-%2.png").arg(icon.name).arg(scale));
            std::printf("%s at %d: mean difference reduced back %.2f\n", icon.name, scale,
                        difference);
        }
    }
}

// The colours of the marks on a drawn tile besides the face colour: those of
// at least 0.5 % of the marks' box, counted in blocks of the stored pixels that
// are one colour throughout, so that the smoothed edges do not count.
std::vector<QRgb> markInks(const QImage& tile, QRgb face, int scale) {
    std::map<QRgb, int> counts;
    int blocks = 0;
    for (int y = kMarkTop; y <= kMarkBottom; ++y) {
        for (int x = kMarkLeft; x <= kMarkRight; ++x, ++blocks)
            if (uniformBlock(tile, QPoint(x, y), scale))
                ++counts[tile.pixel(x * scale, y * scale) | 0xFF000000];
    }
    std::vector<QRgb> inks;
    for (const auto& [rgb, count] : counts)
        if (!sameColour(rgb, face) && count >= 0.005 * blocks) inks.push_back(rgb);
    return inks;
}

// Every mark colour of every face in the high-contrast look stands out from
// its face colour at WCAG's AAA ratio, as do the frames of the marks.
TEST(HighContrast, MarksAndFramesAreAtLeastSevenToOneAgainstTheFace) {
    const Artwork art;
    const TileStyle contrast{Look::highContrast, false};
    for (int scale : {1, 2, 3}) {
        for (int set = 0; set < 3; ++set) {
            const Face face = static_cast<Face>(set);
            double lowest = 99;
            for (int index = 1; index < kKinds; ++index) {
                SCOPED_TRACE(testing::Message()
                             << "scale " << scale << " set " << set << " index " << index);
                const QImage& tile = art.tile(face, index, Mark::none, contrast, scale);
                const QRgb faceColour = tile.pixel(3 * scale, 30 * scale);
                const std::vector<QRgb> inks = markInks(tile, faceColour, scale);
                EXPECT_FALSE(inks.empty());
                for (QRgb ink : inks) {
                    EXPECT_GE(test::contrastRatio(ink, faceColour), 7.0) << std::hex << ink;
                    lowest = std::min(lowest, test::contrastRatio(ink, faceColour));
                }
            }
            const QImage& selected = art.tile(face, 10, Mark::selected, contrast, scale);
            const double frame = test::contrastRatio(
                selected.pixel(3 * scale, 30 * scale),
                art.tile(face, 10, Mark::none, contrast, scale).pixel(5 * scale, 30 * scale));
            EXPECT_GE(frame, 7.0);
            std::printf("high contrast, scale %d, face %d: lowest mark ratio %.2f, frame %.2f\n",
                        scale, set, lowest, frame);
        }
    }
}

// The states of a tile and the face each shows.
struct State {
    const char* name;
    Face face;
    Mark mark;
};
constexpr State kStates[] = {{"plain", Face::plain, Mark::none},
                             {"hinted", Face::hinted, Mark::hint},
                             {"selected", Face::highlighted, Mark::selected},
                             {"next pair", Face::highlighted, Mark::nextPair}};

// The face colours alone do not tell the states apart: selected and the next
// pair share a face, and the table shows how close the others come.
TEST(MarkColours, FaceColoursAloneFailForSomeVisionSoTheCuesAreNeeded) {
    const Artwork art;
    double lowest = 999;
    for (Vision vision : test::kVisions) {
        std::printf("%-13s", test::visionName(vision));
        for (std::size_t i = 0; i < std::size(kStates); ++i) {
            for (std::size_t j = i + 1; j < std::size(kStates); ++j) {
                const QRgb a = art.tile(kStates[i].face, 0).pixel(20, 30);
                const QRgb b = art.tile(kStates[j].face, 0).pixel(20, 30);
                const double e =
                    test::ciede2000(test::seenWith(vision, a), test::seenWith(vision, b));
                std::printf(" %s/%s %5.1f", kStates[i].name, kStates[j].name, e);
                lowest = std::min(lowest, e);
            }
        }
        std::printf("\n");
    }
    EXPECT_LT(lowest, 15.0);
}

// With the cues, every two states differ by CIEDE2000 of at least 15 in a
// good part of the face's border under every simulated vision, at every
// scale and in both looks.
TEST(MarkCues, TellEveryTwoStatesApartInEveryVision) {
    const Artwork art;
    for (Look look : {Look::standard, Look::highContrast}) {
        for (int scale : {1, 2, 3}) {
            const TileStyle style{look, true};
            for (Vision vision : test::kVisions) {
                for (std::size_t i = 0; i < std::size(kStates); ++i) {
                    for (std::size_t j = i + 1; j < std::size(kStates); ++j) {
                        SCOPED_TRACE(testing::Message()
                                     << "look " << int(look) << " scale " << scale << " "
                                     << test::visionName(vision) << " " << kStates[i].name << "/"
                                     << kStates[j].name);
                        const QImage& a =
                            art.tile(kStates[i].face, 13, kStates[i].mark, style, scale);
                        const QImage& b =
                            art.tile(kStates[j].face, 13, kStates[j].mark, style, scale);
                        int apart = 0;
                        for (int y = 0; y < 60 * scale; ++y) {
                            for (int x = 0; x < 48 * scale; ++x) {
                                const bool border = x < 5 * scale || x >= 43 * scale ||
                                                    y < 5 * scale || y >= 55 * scale;
                                if (!border) continue;
                                const double e =
                                    test::ciede2000(test::seenWith(vision, a.pixel(x, y)),
                                                    test::seenWith(vision, b.pixel(x, y)));
                                apart += e >= 15;
                            }
                        }
                        EXPECT_GE(apart, 40 * scale * scale);
                    }
                }
            }
        }
    }
}

TEST(ColourVision, MatchesPublishedFigures) {
    // Sharma, Wu and Dalal's test pairs 1, 7 and 17.
    EXPECT_NEAR(test::ciede2000Lab({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(test::ciede2000Lab({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    EXPECT_NEAR(test::ciede2000Lab({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    // WCAG: black on white is 21:1, and mid grey 777777 on white about 4.48:1.
    EXPECT_NEAR(test::contrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(test::contrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
    // Dichromats lose the red-green axis: pure red and a green of equal
    // luminance come close under protanopia and deuteranopia.
    EXPECT_LT(test::ciede2000(test::seenWith(Vision::deuteranopia, 0xCC0000),
                              test::seenWith(Vision::deuteranopia, 0x7A7A00)),
              15);
}

} // namespace
} // namespace kolvash::ui
