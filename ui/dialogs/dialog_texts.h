// Every text the four dialogs show, in one table, so that the start-up font
// check can ask whether the Gothic face draws all of them.
#pragma once

#include <QString>
#include <QStringList>

namespace kolvash::ui::texts {

// The game-number dialog.
inline const QString numberCaption = QStringLiteral("ゲームの選択");
// Three ideographic spaces and one ordinary space centre the range under the
// first line.
inline const QString numberPrompt = QStringLiteral("ゲーム番号を選んでください。\n"
                                                   "\u3000\u3000\u3000 （１から１００００）");
inline const QString numberOk = QStringLiteral("ＯＫ");
inline const QString numberCancel = QStringLiteral("キャンセル");

// The stalemate notice.
inline const QString stalemateCaption = QStringLiteral("手詰まり");
inline const QString stalemateMessage =
    QStringLiteral("もう取れません。Ｆ２キーで戻してください。");

// The congratulations.
inline const QString congratulationsCaption = QStringLiteral("おめでとう");
inline const QString congratulationsMessage =
    QStringLiteral("あなたの勝ちです。もう一度プレイしますか？");
inline const QString yes = QStringLiteral("はい");
inline const QString no = QStringLiteral("いいえ");
// What the two answers do, spoken with them (not shown).
inline const QString yesMeans = QStringLiteral("新しいゲームを始めます。");
inline const QString noMeans = QStringLiteral("ゲームを終わります。");

// The version box; its caption begins with one space.
inline const QString versionCaption = QStringLiteral(" バージョン情報");
inline const QString versionName = QStringLiteral("Kolvash Version 3.8");
inline const QString versionNote = QStringLiteral("全10000面、どの面も必ず解けます。");

// The OK of the two notices, in ordinary letters.
inline const QString ok = QStringLiteral("OK");

inline QStringList all() {
    return {numberCaption,
            numberPrompt,
            numberOk,
            numberCancel,
            stalemateCaption,
            stalemateMessage,
            congratulationsCaption,
            congratulationsMessage,
            yes,
            no,
            versionCaption,
            versionName,
            versionNote,
            ok};
}

} // namespace kolvash::ui::texts
