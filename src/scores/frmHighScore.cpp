/*
 * Shows the score records in a four-tab dialog: overall top scores, the top of one game, the top
 * of one player, and finished games picked by a choice. The constructor builds the lists and
 * combos, sizes them so cScore::kTopSlots rows fit on screen, and wires each combo to its Fill
 * method. It then calls Form_Load, which opens every score record through the context before any
 * list is filled. Each Fill method takes its rows from HighScoreLists and passes them to showRows,
 * which rebuilds the list and fits its columns. The records stay open until done or the destructor
 * calls Form_Unload.
 */
#include "scores/frmHighScore.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Context.h"
#include "app/Seams.h"
#include "appearance/cSound.h"
#include "appearance/mCustomize.h"
#include "platform/Guard.h"
#include "platform/QtButtons.h"
#include "platform/QtListFit.h"
#include "platform/QtWindowFit.h"
#include "scores/HighScoreLists.h"
#include "scores/cScore.h"
#include "scores/mPlayers.h"
#include "store/cData.h"

using QtButtons::makeButton;

namespace {

// Colour of the bold column that showRows marks in each row.
const QColor kDarkRed(128, 0, 0);
// Shared by the header in reportList and the cells in showRows, so headers and cells line up. In
// lvTop, indexes 1 to 6 are Player to Date, while Game (0) and Game No. (7) stay left.
constexpr int kCentredFrom = 1;
constexpr int kCentredTo = 6;

// A report list; with centred, the second to the seventh column are centred.
QTreeWidget *reportList(QWidget *parent, const char *name, const QStringList &columns, bool centred)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The column count comes from the headings, so any QStringList length works; cells past the
    // last heading are not shown.
    list->setColumnCount(static_cast<int>(columns.size()));
    auto *header = new QTreeWidgetItem(columns);
    for (int c = 0; c < columns.size(); ++c) {
        const bool middle = centred && c >= kCentredFrom && c <= kCentredTo;
        header->setTextAlignment(c, (middle ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    list->setHeaderItem(header);
    // The last column takes any spare width, so a narrow list never ends in an empty band.
    list->header()->setStretchLastSection(true);
    return list;
}

// A tab holding the combo box above its list.
QWidget *comboTab(QComboBox *combo, QTreeWidget *list)
{
    // The stretch after the combo keeps it at the left at its own width. The list's stretch of 1
    // gives it all the extra height.
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *top = new QHBoxLayout;
    top->addWidget(combo);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(list, 1);
    return tab;
}

// Left without a parent; it is reparented once comboTab puts it in a layout.
QComboBox *comboBox(const char *name)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    // As wide as the longest game or player name it lists, and its drop-down list too.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QtListFit::showChoicesWhole(combo);
    return combo;
}

} // namespace

frmHighScore::frmHighScore(Context &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(QStringLiteral("High Score"));
    // Index 0 marks games and finished choices in the combos, 1 marks every list row and sets the
    // row height used when measuring, and 2 marks players.
    ImageList1 = {QIcon::fromTheme(QStringLiteral("applications-games")),
                  QIcon::fromTheme(QStringLiteral("games-highscores")),
                  QIcon::fromTheme(QStringLiteral("user-identity"))};
    // Shared by the first three lists. lvFin has no Status column and is built uncentred, which
    // matches the list != lvFin test in showRows.
    const QStringList tail = {QStringLiteral("Score"),  QStringLiteral("Time"), QStringLiteral("Moves"),
                              QStringLiteral("Status"), QStringLiteral("Date"), QStringLiteral("Game No.")};
    lvTop = reportList(this, "lvTop", QStringList{QStringLiteral("Game"), QStringLiteral("Player")} + tail, true);
    lvGames = reportList(this, "lvGames", QStringList{QStringLiteral("S No."), QStringLiteral("Player")} + tail, true);
    lvPlayer = reportList(this, "lvPlayer", QStringList{QStringLiteral("S No."), QStringLiteral("Game")} + tail, true);
    lvFin = reportList(this, "lvFin",
                       {QStringLiteral("S No."), QStringLiteral("Game"), QStringLiteral("Player"),
                        QStringLiteral("Score"), QStringLiteral("Time"), QStringLiteral("Moves"),
                        QStringLiteral("Date"), QStringLiteral("Game No.")},
                       false);
    imcGames = comboBox("imcGames");
    imcPlayer = comboBox("imcPlayer");
    imcFin = comboBox("imcFin");

    // Tab 0 is the top-score page; Form_Load switches back to it each time the dialog loads.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *topTab = new QWidget;
    auto *topLayout = new QVBoxLayout(topTab);
    topLayout->addWidget(lvTop);
    SSTab1->addTab(topTab, QStringLiteral("Top Score"));
    SSTab1->addTab(comboTab(imcGames, lvGames), QStringLiteral("Game-wise"));
    SSTab1->addTab(comboTab(imcPlayer, lvPlayer), QStringLiteral("Player-wise"));
    SSTab1->addTab(comboTab(imcFin, lvFin), QStringLiteral("Finished Games"));

    cmdClose = makeButton(this, "cmdClose", QStringLiteral("Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);
    // Each list shows its twenty places without scrolling, a sideways scroll bar included.
    // On a low screen the margins around the lists give way first, then the lists.
    const QList<QTreeWidget *> lists = {lvTop, lvGames, lvPlayer, lvFin};
    // A sideways scroll bar can cover a row, so its extent is added to each list's minimum height.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvTop);
    for (QTreeWidget *list : lists)
        list->setMinimumHeight(QtListFit::heightForRows(list, cScore::kTopSlots, ImageList1.at(1)) + scrollBar);
    const QRect usable = QtWindowFit::usableArea(*this);
    // This is how many pixels the layout's minimum height exceeds the screen. For example, a 700
    // minimum on a 650 usable height gives 50. An empty usable area means the screen is unknown,
    // and nothing is shrunk.
    int over = layout->totalMinimumSize().height() - usable.height();
    if (over > 0 && !usable.isEmpty()) {
        // Every page has the same margins; the window keeps a narrow one.
        const QMargins page = SSTab1->widget(0)->layout()->contentsMargins();
        const QMargins window = layout->contentsMargins();
        constexpr int kept = 4;
        // The pixels freed by the margins are taken off. Page margins of 9+9 and window margins of
        // 11+11, less 2×4 kept, free 32, so 50 drops to 18. If the result is zero or below, the
        // lists keep their full height.
        over -= page.top() + page.bottom() + window.top() + window.bottom() - 2 * kept;
        for (int i = 0; i < SSTab1->count(); ++i)
            SSTab1->widget(i)->layout()->setContentsMargins(0, 0, 0, 0);
        layout->setContentsMargins(kept, kept, kept, kept);
    }
    if (over > 0 && !usable.isEmpty()) {
        // Each list sits on its own tab, so each loses the whole remainder. It is clamped at 0 so
        // a tiny screen never gives a negative minimum.
        for (QTreeWidget *list : lists)
            list->setMinimumHeight(std::max(list->minimumHeight() - over, 0));
    }
    // The first size. After Form_Load the width is set again from the filled columns.
    resize(760, 480);

    // Each handler runs inside runGuarded, so an error raised while filling a list is reported
    // through the context's messages instead of escaping the slot.
    const auto guarded = [this](const std::function<void()> &body) { runGuarded(ctx_.messages(), body); };
    connect(cmdClose, &QPushButton::clicked, this, [this, guarded] { guarded([this] { cmdClose_Click(); }); });
    // activated fires only when the user picks an entry. The setCurrentIndex calls in the Load
    // methods therefore never refill a list; those methods call their Fill directly.
    connect(imcGames, &QComboBox::activated, this,
            [this, guarded] { guarded([this] { FillGameTop(imcGames->currentText()); }); });
    connect(imcPlayer, &QComboBox::activated, this,
            [this, guarded] { guarded([this] { FillPlayerTop(imcPlayer->currentText()); }); });
    connect(imcFin, &QComboBox::activated, this,
            [this, guarded] { guarded([this] { FillFinished(imcFin->currentText()); }); });
    // Runs before the width is measured, because showRows fits columns to the rows it adds.
    Form_Load();
    // As wide as the widest list's columns, as far as the screen allows.
    int columns = 0;
    for (QTreeWidget *list : lists)
        columns = std::max(columns, QtListFit::widthFor(list, list->header()->length()));
    // An allowance for the window's and the page's margins on both sides.
    const int margins = 4 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + 8;
    // At least 760 wide, and wider when some list's columns need it.
    QtWindowFit::resizeWithin(*this, {std::max(760, columns + margins), 480});
}

frmHighScore::~frmHighScore()
{
    // Covers destruction without done, so the score records are still closed.
    Form_Unload();
}

void frmHighScore::Form_Load()
{
    SSTab1->setCurrentIndex(0);
    // Must come first, because every Fill method reads ctx_.score().
    ctx_.score().OpenAllScore();
    FillTopScore();
    LoadGames();
    LoadPlayers();
    LoadFinOptions();
    ctx_.sound().HighScore();
}

void frmHighScore::Form_Unload()
{
    ctx_.score().CloseScore();
}

void frmHighScore::done(int result)
{
    // Escape, the close box and Close all end here: the logs are released at once.
    Form_Unload();
    QDialog::done(result);
}

void frmHighScore::showRows(QTreeWidget *list, const HighScoreList &rows)
{
    list->clear();
    QFont bold = list->font();
    bold.setBold(true);
    // lvFin is the only list whose header was built uncentred.
    const bool centred = list != lvFin;
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.rows.size());
    for (const QStringList &cells : rows.rows) {
        auto *item = new QTreeWidgetItem(cells);
        item->setIcon(0, ImageList1.at(1));
        for (int c = 0; c < cells.size(); ++c) {
            const bool middle = centred && c >= kCentredFrom && c <= kCentredTo;
            item->setTextAlignment(c, (middle ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        // A negative boldColumn means no column is marked.
        if (rows.boldColumn >= 0) {
            item->setFont(rows.boldColumn, bold);
            item->setForeground(rows.boldColumn, kDarkRed);
        }
        items << item;
    }
    // All rows go in with one call, and the columns are fitted once afterwards.
    list->addTopLevelItems(items);
    QtListFit::fitColumns(list);
}

void frmHighScore::FillTopScore()
{
    showRows(lvTop, HighScoreLists::TopScore(ctx_.score()));
}

void frmHighScore::LoadGames()
{
    const cData &data = ctx_.data();
    imcGames->clear();
    // Game numbers run from 1 to TotalGames.
    for (std::int16_t i = 1; i <= data.TotalGames(); ++i)
        imcGames->addItem(ImageList1.at(0), data.GetGName(i));
    // With no games, the index is -1, and FillGameTop below gets an empty name.
    imcGames->setCurrentIndex(imcGames->count() > 0 ? 0 : -1);
    // The game in play (also one being won or replayed); the first game when none is,
    // as after Close Game, which keeps the last game's name.
    const ISessionInfo &session = ctx_.session();
    // A Game_Status of 0 means no game is in play. A game name missing from the combo also falls
    // back to the first entry.
    const int playing = session.Game_Status() != 0 ? imcGames->findText(session.GameName()) : -1;
    if (playing >= 0)
        imcGames->setCurrentIndex(playing);
    FillGameTop(imcGames->currentText());
}

void frmHighScore::FillGameTop(const QString &game)
{
    showRows(lvGames, HighScoreLists::GameTop(ctx_.score(), game));
}

void frmHighScore::LoadPlayers()
{
    imcPlayer->clear();
    for (const QString &name : mPlayers::PlayerList(ctx_))
        imcPlayer->addItem(ImageList1.at(2), name);
    // A current player missing from the list would match everyone: show the first instead.
    const int current = imcPlayer->findText(mCustomize::GetCurPlayer(ctx_));
    imcPlayer->setCurrentIndex(current >= 0 ? current : (imcPlayer->count() > 0 ? 0 : -1));
    // With no players at all, the list is emptied instead of being filled for an empty name.
    if (imcPlayer->currentIndex() >= 0)
        FillPlayerTop(imcPlayer->currentText());
    else
        lvPlayer->clear();
}

void frmHighScore::FillPlayerTop(const QString &player)
{
    showRows(lvPlayer, HighScoreLists::PlayerTop(ctx_.score(), player));
}

void frmHighScore::LoadFinOptions()
{
    imcFin->clear();
    for (const QString &choice : HighScoreLists::FinChoices())
        imcFin->addItem(ImageList1.at(0), choice);
    // The first choice is shown on opening.
    imcFin->setCurrentIndex(0);
    FillFinished(imcFin->currentText());
}

void frmHighScore::FillFinished(const QString &choice)
{
    showRows(lvFin, HighScoreLists::Finished(ctx_.score(), choice));
}

void frmHighScore::cmdClose_Click()
{
    close();
}
