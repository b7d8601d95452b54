/*
 * A modal dialog for moving through the current game's record of moves: a slider, step buttons and
 * a list of moves jump the engine to a chosen move, and replay buttons start the main window's
 * replay and follow it. Each jump runs engine MoveTo as a main-window board operation. Afterwards
 * the slider, the marked list row, the three labels and the title are set from the move the engine
 * actually reached, not the one asked for. The list holds row 1 for the start and row n + 1 for
 * move n, and markedRow_ remembers the one bold row so it can be cleared. tmrMove keeps the step
 * buttons in line with the slider's ends, while tmrReplay polls the main window during a replay.
 */
#include "shell/frmQuickMove.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/Context.h"
#include "app/mGen1.h"
#include "engine/cEngine.h"
#include "platform/Guard.h"
#include "platform/QtButtons.h"
#include "platform/QtListFit.h"
#include "platform/QtWindowFit.h"
#include "shell/MenuImages.h"
#include "shell/mGen.h"

using QtButtons::makeButton;

namespace {
// Columns of the list: move number, source, destination and card count; the loops over item
// colours and fonts run over this count.
constexpr int kColumns = 4;
// Foreground of rows that belong to a group move, those whose record has Multi equal to 1.
const QColor kGroupColour(150, 150, 150);
// Foreground of the one marked row, which is also drawn bold.
const QColor kMarkColour(128, 0, 0);
// The list's height when the window is expanded, about 5000 twips with the controls.
constexpr int kExpandedHeight = 333;

// Creates an empty label with an object name; its text is set later by ShowMoveInfo.
QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

// Builds the controls and wires each handler through runGuarded, so an error raised in one is
// reported through the context's messages. It then loads the record; tmrMove starts only after
// Form_Load has set the slider's range.
frmQuickMove::frmQuickMove(Context &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmQuickMove"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    fraQuick = new QGroupBox(QStringLiteral("Quick Move"), this);
    fraQuick->setObjectName(QStringLiteral("fraQuick"));
    Slider1 = new QSlider(Qt::Horizontal, fraQuick);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setMinimumWidth(220);
    cmdBack = makeButton(fraQuick, "cmdBack", QStringLiteral("<"));
    cmdForward = makeButton(fraQuick, "cmdForward", QStringLiteral(">"));
    for (QPushButton *b : {cmdBack, cmdForward})
        b->setFixedWidth(32);
    auto *quick = new QHBoxLayout(fraQuick);
    quick->addWidget(Slider1, 1);
    quick->addWidget(cmdBack);
    quick->addWidget(cmdForward);

    fraReplay = new QGroupBox(QStringLiteral("Replay"), this);
    fraReplay->setObjectName(QStringLiteral("fraReplay"));
    cmdReplayBack = makeButton(fraReplay, "cmdReplayBack", QString());
    cmdReplayStop = makeButton(fraReplay, "cmdReplayStop", QString());
    cmdReplayForward = makeButton(fraReplay, "cmdReplayForward", QString());
    // Each replay button takes its icon from the menu image of the matching command key.
    const struct {
        QPushButton *button;
        const char *key;
        const char *tip;
    } replay[] = {{cmdReplayBack, "Back", "Replay Back"},
                  {cmdReplayStop, "Stop", "Replay Stop"},
                  {cmdReplayForward, "Forward", "Replay Forward"}};
    auto *replayRow = new QHBoxLayout(fraReplay);
    for (const auto &r : replay) {
        r.button->setIcon(MenuImages::Icon(QLatin1String(r.key)));
        r.button->setToolTip(QLatin1String(r.tip));
        replayRow->addWidget(r.button);
    }
    // Stop has nothing to stop until a replay starts; setReplayControls turns it on.
    cmdReplayStop->setEnabled(false);

    lbText1 = makeLabel(this, "lbText1");
    lbText2 = makeLabel(this, "lbText2");
    lbText3 = makeLabel(this, "lbText3");
    cmdMore = makeButton(this, "cmdMore", QStringLiteral("More >>"));

    lvQuick = new QTreeWidget(this);
    lvQuick->setObjectName(QStringLiteral("lvQuick"));
    lvQuick->setColumnCount(kColumns);
    lvQuick->setHeaderLabels(
        {QStringLiteral("Moves"), QStringLiteral("Source"), QStringLiteral("Destination"), QStringLiteral("Cards")});
    lvQuick->setRootIsDecorated(false);
    lvQuick->setUniformRowHeights(true);
    lvQuick->setAllColumnsShowFocus(true);
    lvQuick->setSelectionMode(QAbstractItemView::SingleSelection);
    lvQuick->setIconSize(QSize(16, 16));
    lvQuick->header()->setStretchLastSection(false);
    setMinimumWidth(500);

    auto *top = new QHBoxLayout;
    top->addWidget(fraQuick, 1);
    top->addWidget(fraReplay);
    auto *labels = new QVBoxLayout;
    labels->addWidget(lbText1);
    labels->addWidget(lbText2);
    labels->addWidget(lbText3);
    auto *middle = new QHBoxLayout;
    middle->addLayout(labels, 1);
    middle->addWidget(cmdMore, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(lvQuick, 1);

    // Wraps a member handler in a lambda that runs it under runGuarded.
    auto guarded = [this](void (frmQuickMove::*handler)()) {
        return [this, handler] { runGuarded(ctx_.messages(), [&] { (this->*handler)(); }); };
    };
    connect(Slider1, &QSlider::valueChanged, this, guarded(&frmQuickMove::Slider1_Scroll));
    connect(cmdBack, &QPushButton::clicked, this, guarded(&frmQuickMove::cmdBack_Click));
    connect(cmdForward, &QPushButton::clicked, this, guarded(&frmQuickMove::cmdForward_Click));
    connect(cmdReplayBack, &QPushButton::clicked, this, guarded(&frmQuickMove::cmdReplayBack_Click));
    connect(cmdReplayStop, &QPushButton::clicked, this, guarded(&frmQuickMove::cmdReplayStop_Click));
    connect(cmdReplayForward, &QPushButton::clicked, this, guarded(&frmQuickMove::cmdReplayForward_Click));
    connect(cmdMore, &QPushButton::clicked, this, guarded(&frmQuickMove::cmdMore_Click));
    // The clicked item is turned into the list's 1-based row, so the start row is 1 and an item
    // not found at top level gives 0, which lvQuick_ItemClick ignores.
    connect(lvQuick, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const int row = lvQuick->indexOfTopLevelItem(item) + 1;
        runGuarded(ctx_.messages(), [&] { lvQuick_ItemClick(row); });
    });
    tmrMove.setTick(guarded(&frmQuickMove::tmrMove_Timer));
    tmrReplay.setTick(guarded(&frmQuickMove::tmrReplay_Timer));

    Form_Load();
    tmrMove.setEnabled(true);
}

// Loads the slider and list from the engine's record without moving the game: signals are blocked,
// so setting the range and value does not reach Slider1_Scroll and jump.
void frmQuickMove::Form_Load()
{
    const cEngine &engine = ctx_.engine();
    const int top = engine.GetTransTop();
    {
        const QSignalBlocker blocker(Slider1);
        Slider1->setRange(0, top);
        Slider1->setValue(engine.GetTransID());
    }
    fillList();
    // Row top + 1 is the last move's row; with top 12, row 13 is marked and selected.
    MarkMoveItem(top + 1, true, true);
    ShowMoveInfo(top);
    // The dialog always opens collapsed, with the list hidden.
    expanded_ = false;
    cmdMore->setText(QStringLiteral("More >>"));
    applyHeight();
}

// Rebuilds the list: a start row with the game's name and number, then one row per recorded move
// from 1 to GetTransTop. The marked row is reset to 0 because clear deletes the row that held the
// mark.
void frmQuickMove::fillList()
{
    const cEngine &engine = ctx_.engine();
    const ISessionInfo &session = ctx_.session();
    const QIcon icon = MenuImages::Icon(QStringLiteral("Q1"));
    const int top = engine.GetTransTop();
    markedRow_ = 0;
    lvQuick->clear();

    QList<QTreeWidgetItem *> rows;
    rows.reserve(top + 1);
    auto *start = new QTreeWidgetItem({QStringLiteral("Start"), QStringLiteral("Name :") + session.GameName(),
                                       QStringLiteral("Game No.:") + session.GameNo().toString(), QString()});
    start->setIcon(0, icon);
    rows << start;
    for (int n = 1; n <= top; ++n) {
        const TransRecord &r = engine.Record(n);
        // The Cards column shows mCards + 1, so a record with mCards 0 shows 1 card.
        auto *item = new QTreeWidgetItem({QString::number(n), PlaceText(r.SCell, r.SPile, r.SPos),
                                          PlaceText(r.DCell, r.DPile, r.DPos), QString::number(r.mCards + 1)});
        item->setIcon(0, icon);
        // A move that is part of a group move is shown grey.
        if (r.Multi == 1) {
            for (int col = 0; col < kColumns; ++col)
                item->setForeground(col, kGroupColour);
        }
        rows << item;
    }
    // All rows are added in one call once they are built.
    lvQuick->addTopLevelItems(rows);
    fitColumns();
}

// Sets each column's width and, from those widths and the widest possible move caption, the
// dialog's minimum width.
void frmQuickMove::fitColumns()
{
    // A marked row is bold: each column fits its widest text drawn bold, wherever it lies.
    QFont bold = lvQuick->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int total = 0;
    // The widest place texts of the moves, from which the widest caption is made.
    std::array<QString, kColumns> widestMove;
    // For each column, most tracks the widest text over all rows, start row included, and
    // mostOfMoves the widest over move rows only, so the start row's name and number texts never
    // feed the caption estimate.
    for (int col = 0; col < kColumns; ++col) {
        QString widest;
        int most = -1;
        int mostOfMoves = -1;
        for (int row = 0; row < lvQuick->topLevelItemCount(); ++row) {
            const QString text = lvQuick->topLevelItem(row)->text(col);
            const int width = metrics.horizontalAdvance(text);
            if (width > most) {
                most = width;
                widest = text;
            }
            if (row > 0 && width > mostOfMoves) {
                mostOfMoves = width;
                widestMove.at(static_cast<std::size_t>(col)) = text;
            }
        }
        QtListFit::fitColumn(lvQuick, col, {widest}, col == 0);
        total += lvQuick->columnWidth(col);
    }
    // Wide enough for the four columns of the list, which shows only when expanded, and for
    // the caption of any move, as far as the screen allows; beyond that the caption is shortened.
    const int chrome = 2 * lvQuick->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                       layout()->contentsMargins().left() + layout()->contentsMargins().right();
    // The caption is measured in the window's font made bold.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    // Uses the row count, one more than the last move number, so its digits cover every move,
    // joined with the widest source and the widest destination, which may come from different
    // moves.
    const QString widestCaption = QStringLiteral("Move: %1 - ").arg(lvQuick->topLevelItemCount()) + widestMove.at(1) +
                                  QStringLiteral(" -> ") + widestMove.at(2);
    // Room for the title bar's buttons is added, and the sum is capped at the usable screen width
    // only when that width is known, that is positive.
    int caption = title.horizontalAdvance(widestCaption) + QtWindowFit::TitleButtonsWidth;
    if (const int screen = QtWindowFit::usableArea(*this).width(); screen > 0)
        caption = std::min(caption, screen);
    // For example, columns totalling 420 with chrome 40 and a caption of 610 on a 1024-wide screen
    // give a minimum width of 610.
    setMinimumWidth(std::max({500, total + chrome, caption}));
}

// Text of one place in a move: the area's name followed by its pile and card numbers.
QString frmQuickMove::PlaceText(int area, int pile, int pos)
{
    return mGen1::GetAreaName(static_cast<std::int16_t>(area)) +
           QStringLiteral(" (Pile %1, Card %2)").arg(pile).arg(pos);
}

// Marks or clears the list row at a 1-based position. Row 0, or any row past the end, finds no
// item and does nothing, so clearing with markedRow_ at 0 is harmless. markedRow_ follows the last
// mark and is reset only when the row cleared is the marked one.
void frmQuickMove::MarkMoveItem(int row, bool mark, bool select)
{
    QTreeWidgetItem *item = lvQuick->topLevelItem(row - 1);
    if (!item)
        return;
    const QColor colour = mark ? kMarkColour : QColor(Qt::black);
    QFont font = lvQuick->font();
    font.setBold(mark);
    for (int col = 0; col < kColumns; ++col) {
        item->setForeground(col, colour);
        item->setFont(col, font);
    }
    if (select) {
        lvQuick->setCurrentItem(item);
        lvQuick->scrollToItem(item);
    }
    if (mark)
        markedRow_ = row;
    else if (markedRow_ == row)
        markedRow_ = 0;
}

// Shows move n in the labels and the title. Move 0 is the start and shows the game's name and
// number; any other move shows its source and destination with pile and card.
void frmQuickMove::ShowMoveInfo(int n)
{
    const cEngine &engine = ctx_.engine();
    const QString move = QStringLiteral("Move: %1").arg(n);
    // The caption in full, or shortened in words where the title bar cannot hold it.
    QString shorter;
    if (n == 0) {
        const ISessionInfo &session = ctx_.session();
        lbText1->setText(QStringLiteral("Game Name : ") + session.GameName() + QStringLiteral(" - Game No.: ") +
                         session.GameNo().toString());
        shorter = move + QStringLiteral(" - ") + session.GameName();
    } else {
        const TransRecord &r = engine.Record(n);
        lbText1->setText(PlaceText(r.SCell, r.SPile, r.SPos) + QStringLiteral(" -> ") +
                         PlaceText(r.DCell, r.DPile, r.DPos));
        shorter = move + QStringLiteral(" - ") + mGen1::GetAreaName(static_cast<std::int16_t>(r.SCell)) +
                  QStringLiteral(" -> ") + mGen1::GetAreaName(static_cast<std::int16_t>(r.DCell));
    }
    lbText2->setText(QStringLiteral("Move : %1").arg(n));
    // The start has no cards moved; a move shows mCards + 1, as the list does.
    lbText3->setText(QStringLiteral("Cards Moved : %1").arg(n == 0 ? 0 : engine.mCards(n) + 1));
    // The candidates for the title are given longest first: the full caption, the one shortened to
    // area names, and the bare move number.
    setWindowTitle(QtWindowFit::fittingTitle(*this, {move + QStringLiteral(" - ") + lbText1->text(), shorter, move}));
}

// Moves the game to a move number. The same number does nothing, so showing the current move
// again, as the replay timer does, never reruns the engine.
void frmQuickMove::jump(int move)
{
    cEngine &engine = ctx_.engine();
    if (move == engine.GetTransID())
        return;
    ctx_.mainWindow().runBoardOperation([&] { engine.MoveTo(move); });
}

// Sets the slider without firing valueChanged, so moving it from code never starts another jump.
void frmQuickMove::setSliderValue(int value)
{
    const QSignalBlocker blocker(Slider1);
    Slider1->setValue(value);
}

// Jumps to the slider's value, then brings every display back to the move the engine actually
// reached.
void frmQuickMove::Slider1_Scroll()
{
    // sliderBusy_ stops a second scroll while one is under way; the rollback clears it again even
    // if the jump throws.
    if (sliderBusy_)
        return;
    const QScopedValueRollback<bool> busy(sliderBusy_, true);
    jump(Slider1->value());
    // A group is taken whole, so the game may stand beyond the move asked for.
    const int current = ctx_.engine().GetTransID();
    setSliderValue(current);
    ShowMoveInfo(current);
    // The old mark is cleared first, then the current move's row, current + 1, is marked; with
    // current 7 that is row 8.
    MarkMoveItem(markedRow_, false, false);
    MarkMoveItem(current + 1, true, true);
    // The ends of the record enable and disable the step buttons at once, so a click
    // that follows a jump never meets the state of the move before it.
    tmrMove_Timer();
}

// Steps one move back; at 0, QSlider keeps the value inside its range, so the jump finds the same
// move and does nothing.
void frmQuickMove::cmdBack_Click()
{
    setSliderValue(Slider1->value() - 1);
    Slider1_Scroll();
}

// Steps forward; from 5 the slider goes to 6 and Slider1_Scroll jumps there, or beyond it if a
// group is taken whole.
void frmQuickMove::cmdForward_Click()
{
    setSliderValue(Slider1->value() + 1);
    Slider1_Scroll();
}

// Jumps to a clicked list row: row 1, the start, is move 0, and row r is move r - 1. Clicks are
// ignored during a replay, while another click is being handled, and on row 0.
void frmQuickMove::lvQuick_ItemClick(int row)
{
    if (tmrReplay.enabled() || listBusy_ || row < 1)
        return;
    const QScopedValueRollback<bool> busy(listBusy_, true);
    // The marked row is the one to clear, wherever the slider stands.
    MarkMoveItem(markedRow_, false, false);
    jump(row - 1);
    const int current = ctx_.engine().GetTransID();
    setSliderValue(current);
    MarkMoveItem(current + 1, true, true);
    ShowMoveInfo(current);
    tmrMove_Timer();
}

void frmQuickMove::cmdMore_Click()
{
    expanded_ = !expanded_;
    cmdMore->setText(expanded_ ? QStringLiteral("<< Less") : QStringLiteral("More >>"));
    applyHeight();
}

// Shows or hides the list and sizes the dialog to match.
void frmQuickMove::applyHeight()
{
    lvQuick->setVisible(expanded_);
    if (expanded_) {
        // Lifts the fixed height left by a collapse, which had capped the maximum height as well.
        setMaximumHeight(QWIDGETSIZE_MAX);
        resize(width(), std::max(kExpandedHeight, sizeHint().height()));
        // Brings the marked row into view; with markedRow_ at 0 there is no item to scroll to.
        if (QTreeWidgetItem *item = lvQuick->topLevelItem(markedRow_ - 1))
            lvQuick->scrollToItem(item);
    } else {
        // Activated first, so the size hint no longer counts the hidden list.
        layout()->activate();
        setFixedHeight(sizeHint().height());
    }
}

// Each pair of step buttons is off at its end of the slider: with a range of 0 to 10, value 0
// disables the back pair and 10 the forward pair.
void frmQuickMove::tmrMove_Timer()
{
    const int value = Slider1->value();
    cmdBack->setEnabled(value != 0);
    cmdReplayBack->setEnabled(value != 0);
    cmdForward->setEnabled(value != Slider1->maximum());
    cmdReplayForward->setEnabled(value != Slider1->maximum());
}

// Sets the main window's replay direction and starts polling; the replay itself moves the game.
void frmQuickMove::cmdReplayForward_Click()
{
    ctx_.mainWindow().setReplayForward(true);
    tmrReplay.setEnabled(true);
}

void frmQuickMove::cmdReplayBack_Click()
{
    ctx_.mainWindow().setReplayBackward(true);
    tmrReplay.setEnabled(true);
}

// tmrReplay notices the end through replayRunning and returns the controls.
void frmQuickMove::cmdReplayStop_Click()
{
    mGen::StopReplay(ctx_);
}

// During a replay only Stop stays usable, and tmrMove is paused so it cannot turn the step buttons
// back on.
void frmQuickMove::setReplayControls(bool replaying)
{
    for (QWidget *w :
         {static_cast<QWidget *>(Slider1), static_cast<QWidget *>(cmdBack), static_cast<QWidget *>(cmdForward),
          static_cast<QWidget *>(cmdReplayForward), static_cast<QWidget *>(cmdReplayBack)})
        w->setEnabled(!replaying);
    cmdReplayStop->setEnabled(replaying);
    tmrMove.setEnabled(!replaying);
    // The ends of the record disable their buttons at once, not only at the next check.
    if (!replaying)
        tmrMove_Timer();
}

void frmQuickMove::tmrReplay_Timer()
{
    // The replay has moved the game already: only the display follows it here.
    setSliderValue(ctx_.engine().GetTransID());
    // The slider already equals the engine's move, so this jump does nothing and only the list
    // mark, labels and title are refreshed.
    Slider1_Scroll();
    // Applied on every tick, because the tmrMove_Timer call inside Slider1_Scroll turns the step
    // buttons back on.
    setReplayControls(true);
    // Once the main window reports the replay over, polling stops and the controls return.
    if (!ctx_.mainWindow().replayRunning()) {
        tmrReplay.setEnabled(false);
        setReplayControls(false);
    }
}
