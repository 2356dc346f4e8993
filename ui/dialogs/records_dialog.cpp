// The record of games: the totals, and the last deals played with how each
// went. The totals are also the dialog's description, which a screen reader
// reads when it opens; the table reads cell by cell.
#include "dialog_parts.h"
#include "dialog_texts.h"
#include "dialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTableWidget>

namespace kolvash::ui {

namespace {

QString yesOrNo(bool used) {
    return used ? QStringLiteral("あり") : QStringLiteral("なし");
}

QStringList rowTexts(const RecordsSummary::Row& row, bool grades) {
    QStringList texts{QString::number(row.gameNumber),
                      row.won ? QStringLiteral("勝ち") : QStringLiteral("途中まで"),
                      row.when,
                      QString::number(row.undos),
                      yesOrNo(row.hints),
                      yesOrNo(row.demonstration)};
    if (grades) texts << (row.grade ? QString::number(*row.grade) : QString());
    return texts;
}

// The style's padding round the table's texts and its rows and scroll bars,
// measured at 1 and enlarged with the dialog.
class EnlargedTableStyle : public QProxyStyle {
public:
    explicit EnlargedTableStyle(qreal scale)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), scale_(scale) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int atOne = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_HeaderMargin:
        case PM_FocusFrameHMargin:
        case PM_FocusFrameVMargin:
        case PM_HeaderDefaultSectionSizeVertical:
        case PM_ScrollBarExtent:
        case PM_ScrollBarSliderMin:
            return qRound(atOne * scale_);
        default:
            return atOne;
        }
    }

private:
    qreal scale_;
};

// At 1 the table keeps the application's style as it is. The style outlives
// the table and all its parts: the dialog keeps it, and deletes it after them.
void enlargeStyle(QDialog* dialog, QTableWidget* table) {
    if (dialogScale() == 1) return;
    auto* style = new EnlargedTableStyle(dialogScale());
    style->setParent(dialog);
    table->setStyle(style);
    for (QWidget* part : table->findChildren<QWidget*>()) part->setStyle(style);
    // The rows took their height from the style they were made with.
    QHeaderView* rows = table->verticalHeader();
    rows->setDefaultSectionSize(
        qMax(rows->defaultSectionSize(),
             style->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical, nullptr, rows)));
}

QTableWidget* addTable(QDialog* dialog, const RecordsSummary& summary, bool grades) {
    QStringList headers{QStringLiteral("ゲーム"), QStringLiteral("結果"),
                        QStringLiteral("日時"),   QStringLiteral("一手戻す"),
                        QStringLiteral("ヒント"), QStringLiteral("正解例")};
    if (grades) headers << QStringLiteral("難易度");
    auto* table = new QTableWidget(static_cast<int>(summary.last.size()),
                                   static_cast<int>(headers.size()), dialog);
    enlargeStyle(dialog, table);
    table->setObjectName(QStringLiteral("lastGames"));
    table->setAccessibleName(QStringLiteral("最近のゲーム"));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < table->rowCount(); ++r) {
        const QStringList texts = rowTexts(summary.last[static_cast<size_t>(r)], grades);
        for (int c = 0; c < texts.size(); ++c) table->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    table->resizeColumnsToContents();
    parts::place(table, QRect(8, 80, 464, 232));
    return table;
}

} // namespace

QString totalsText(const RecordsSummary& s) {
    return QStringLiteral("遊んだゲーム %1、勝ち %2、一手戻すもヒントも使わない勝ち %3、"
                          "最長連勝 %4。")
        .arg(s.played)
        .arg(s.won)
        .arg(s.wonUnaided)
        .arg(s.longestRun);
}

void showRecords(QWidget* owner, const RecordsSummary& summary) {
    QDialog dialog(owner);
    parts::setUpFrame(&dialog, "recordsDialog", QStringLiteral("成績"), QSize(480, 360));
    const QString totals = totalsText(summary);
    parts::addLabel(&dialog, "totalsLabel", QRect(8, 8, 464, 40), totals);
    parts::addLabel(&dialog, "lastLabel", QRect(8, 58, 464, 18),
                    summary.last.empty() ? QStringLiteral("まだ記録はありません。")
                                         : QStringLiteral("最近のゲーム（新しい順）"));
    bool grades = false;
    for (const RecordsSummary::Row& row : summary.last) grades = grades || row.grade.has_value();
    addTable(&dialog, summary, grades);
    QPushButton* ok = parts::addButton(&dialog, "okButton", QRect(392, 322, 80, 28), texts::ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    ok->setFocus();
    dialog.setAccessibleDescription(totals);
    parts::centreOver(&dialog, owner);
    dialog.exec();
}

} // namespace kolvash::ui
