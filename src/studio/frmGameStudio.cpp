/*
 * Runs the modal editor dialog for created games: choosing a name in the left list loads that game
 * into ctx_.custom() with Init, then shows its preview picture and rule lines in the frame beside
 * it. Add, Edit, Delete and Rules act in place, and the first three reload the list afterwards.
 * Play and New Game Wizard only record next_ and accept, leaving Open to act once exec has
 * returned. The game loaded in ctx_.custom() is shared by ShowGame and ShowGameDetails, so details
 * are read only after a successful Init of the same name.
 */
#include "studio/frmGameStudio.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Context.h"
#include "core/AppError.h"
#include "engine/cCustom.h"
#include "library/mFavorites.h"
#include "library/mRecent.h"
#include "platform/ArtLibrary.h"
#include "platform/Guard.h"
#include "platform/QtButtons.h"
#include "platform/QtListFit.h"
#include "store/cData.h"
#include "studio/StudioControlsView.h"
#include "studio/frmAddGame.h"
#include "studio/frmNewGameWizard.h"
#include "studio/mStudioForms.h"

using QtButtons::makeButton;

namespace {
// Both lists are flat one-column trees whose header only labels the column and cannot be clicked.
QTreeWidget *makeList(QWidget *parent, const char *name, const QString &column)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(1);
    list->setHeaderLabels({column});
    list->setRootIsDecorated(false);
    list->header()->setSectionsClickable(false);
    return list;
}
} // namespace

frmGameStudio::frmGameStudio(Context &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmGameStudio"));
    setWindowTitle(QStringLiteral("Game Editor"));
    setModal(true);
    // Opens frmAddGame modally; cmdAdd passes an empty name and cmdEdit the selected one, and both
    // reload the list once it returns.
    showEditor = [this](const QString &name) { frmAddGame(ctx_, name, this).exec(); };

    lvGames = makeList(this, "lvGames", QStringLiteral("Created Games List"));
    QtListFit::showNamesWhole(lvGames);
    lvGames->setMinimumWidth(200);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Pic1 = new QLabel(Frame1);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Pic1->setFixedSize(ArtLibrary::BlankWidth, ArtLibrary::BlankHeight);
    lvWiz = makeList(Frame1, "lvWiz", QStringLiteral("Game Details"));
    lvWiz->setSelectionMode(QAbstractItemView::NoSelection);
    // Room for the ten rule lines of any game, whole and without a scroll bar.
    int widest = 0;
    // Each pass builds a throwaway definition for one order value, lets GameDetails write its
    // lines and keeps the widest cell measured, so the minimum width covers the longest line any
    // of them produces.
    for (std::int16_t order = 0; order <= 15; ++order) {
        GameDefinition d;
        d.HOrder = d.GOrder = order;
        d.HSpace = d.GBase = 13;
        for (const QString &line : mStudioForms::GameDetails(d))
            widest = std::max(widest, QtListFit::cellWidth(lvWiz, line, true));
    }
    // The frame width is added for both sides; the height is that of ten rows drawn with the rule
    // icon.
    lvWiz->setMinimumSize(widest + 2 * lvWiz->frameWidth(),
                          QtListFit::heightForRows(lvWiz, 10, StudioControlsView::RuleIcon()));
    auto *frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Pic1, 0, Qt::AlignHCenter);
    frameLayout->addWidget(lvWiz, 1);

    cmdAdd = makeButton(this, "cmdAdd", QStringLiteral("New Game"));
    cmdEdit = makeButton(this, "cmdEdit", QStringLiteral("Edit Game"));
    cmdDelete = makeButton(this, "cmdDelete", QStringLiteral("Delete Game"));
    cmdRules = makeButton(this, "cmdRules", QStringLiteral("Rules"));
    cmdPlay = makeButton(this, "cmdPlay", QStringLiteral("Play"));
    cmdWizard = makeButton(this, "cmdWizard", QStringLiteral("New Game Wizard"));
    cmdClose = makeButton(this, "cmdClose", QStringLiteral("Close"));
    const std::pair<QPushButton *, void (frmGameStudio::*)()> handlers[] = {
        {cmdAdd, &frmGameStudio::cmdAdd_Click},       {cmdEdit, &frmGameStudio::cmdEdit_Click},
        {cmdDelete, &frmGameStudio::cmdDelete_Click}, {cmdRules, &frmGameStudio::cmdRules_Click},
        {cmdPlay, &frmGameStudio::cmdPlay_Click},     {cmdWizard, &frmGameStudio::cmdWizard_Click},
        {cmdClose, &frmGameStudio::cmdClose_Click},
    };
    // Named copies, not a structured binding: clang-tidy's compiler cannot capture one.
    for (const auto &entry : handlers) {
        const auto handler = entry.second;
        // The member pointer is copied into the lambda, and the call runs inside runGuarded with
        // ctx_.messages(), as the list's handler below does.
        connect(entry.first, &QPushButton::clicked, this,
                [this, handler] { runGuarded(ctx_.messages(), [&] { (this->*handler)(); }); });
    }
    // The current row drives the window, whether a click or the keyboard chose it.
    connect(lvGames, &QTreeWidget::currentItemChanged, this,
            [this] { runGuarded(ctx_.messages(), [this] { lvGames_Click(); }); });

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDelete, cmdRules, cmdPlay, cmdWizard})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto *top = new QHBoxLayout;
    top->addWidget(lvGames);
    top->addWidget(Frame1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Filling the list here makes the window open with its first game already shown.
    LoadGameList();
}

// BeginStudio runs before either window opens. Without wizardOnly the studio runs first: Play
// returns the chosen name for the caller to deal, Wizard goes on to the wizard, and any other end,
// such as Close, returns an empty name; the wizard path also returns an empty name.
QString frmGameStudio::Open(Context &ctx, QWidget *parent, bool wizardOnly)
{
    ctx.art().BeginStudio();
    if (!wizardOnly) {
        frmGameStudio studio(ctx, parent);
        studio.exec();
        if (studio.next() == Next::Play)
            return studio.gameToPlay();
        if (studio.next() != Next::Wizard)
            return {};
    }
    frmNewGameWizard(ctx, parent).exec();
    return {};
}

// Empty when the list has no current row, which the handlers that act on a game treat as nothing
// to do.
QString frmGameStudio::selectedGame() const
{
    const QTreeWidgetItem *item = lvGames->currentItem();
    return item ? item->text(0) : QString();
}

void frmGameStudio::LoadGameList()
{
    const QStringList games = ctx_.custom().GetStudioGames();
    // Element 0 holds the count as text and names follow from element 1: {"2", "A", "B"} gives
    // rows A and B. value() gives an empty string past the end and toInt gives 0 for a count that
    // is not a number, so a malformed list yields blank rows or none rather than a crash.
    const int count = games.value(0).toInt();
    {
        // The game is shown once, below, not for every row the refill passes through.
        const QSignalBlocker quiet(lvGames);
        lvGames->clear();
        for (int i = 1; i <= count; ++i) {
            auto *item = new QTreeWidgetItem(lvGames, {games.value(i)});
            item->setIcon(0, StudioControlsView::GameIcon());
        }
        if (lvGames->topLevelItemCount() > 0)
            lvGames->setCurrentItem(lvGames->topLevelItem(0));
    }
    // With no games every game button is turned off before the frame is cleared.
    if (lvGames->topLevelItemCount() == 0) {
        enableGameButtons(false, false);
        ShowGame({});
        return;
    }
    ShowGame(selectedGame());
}

// Delete is set apart from the other three because a game whose file cannot be read may still be
// deleted.
void frmGameStudio::enableGameButtons(bool deletable, bool readable)
{
    cmdDelete->setEnabled(deletable);
    cmdEdit->setEnabled(readable);
    cmdRules->setEnabled(readable);
    cmdPlay->setEnabled(readable);
}

void frmGameStudio::ShowGame(const QString &name)
{
    if (name.isEmpty()) {
        Pic1->clear();
        ShowGameDetails({});
        return;
    }
    // A file that cannot be read is still listed, so it can be deleted here.
    bool readable = false;
    // readable stays false both when Init returns false and when it raises, since the assignment
    // then never happens.
    ignoreErrors([&] { readable = ctx_.custom().Init(name); });
    enableGameButtons(true, readable);
    if (!readable) {
        Pic1->clear();
        lvWiz->clear();
        Frame1->setTitle(name);
        return;
    }
    // Preview takes ctx_, which now holds the game Init just loaded.
    Pic1->setPixmap(StudioControlsView::Preview(ctx_));
    ShowGameDetails(name);
}

// Reads the definition from ctx_.custom(), so callers must pass the name of the game Init last
// loaded. An empty name clears the frame and turns off only Edit and Delete; LoadGameList has
// already turned off the rest in that case.
void frmGameStudio::ShowGameDetails(const QString &name)
{
    lvWiz->clear();
    Frame1->setTitle(name);
    if (name.isEmpty() || lvGames->topLevelItemCount() == 0) {
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    for (const QString &line : mStudioForms::GameDetails(ctx_.custom().Definition())) {
        auto *item = new QTreeWidgetItem(lvWiz, {line});
        item->setIcon(0, StudioControlsView::RuleIcon());
    }
}

void frmGameStudio::lvGames_Click()
{
    ShowGame(selectedGame());
}

// Returns true, after telling the user, when the game is the one being played, so the caller
// stops.
bool frmGameStudio::refuseGameInPlay(const QString &name, const QString &message)
{
    if (!mStudioForms::IsGameInPlay(ctx_, name))
        return false;
    ctx_.messages().show(message, MsgButtons::Ok, MsgIcon::Information);
    return true;
}

void frmGameStudio::cmdAdd_Click()
{
    showEditor({});
    LoadGameList();
}

void frmGameStudio::cmdEdit_Click()
{
    const QString name = selectedGame();
    if (name.isEmpty() ||
        refuseGameInPlay(name, QStringLiteral("You cannot edit the current playing game. To edit this game please "
                                              "close this game.")))
        return;
    showEditor(name);
    LoadGameList();
}

void frmGameStudio::cmdDelete_Click()
{
    const QString name = selectedGame();
    if (name.isEmpty() ||
        refuseGameInPlay(name, QStringLiteral("You cannot delete the current playing game. To delete this game "
                                              "please close this game.")))
        return;
    // Any answer but Yes leaves the game in place.
    if (ctx_.messages().show(QStringLiteral("Are you sure you want to delete game : ") + name + QStringLiteral(" ?"),
                             MsgButtons::YesNo, MsgIcon::Critical) != MsgResult::Yes)
        return;
    const QString path = ctx_.custom().StudioFilePath(name);
    // A file already gone counts as deleted; only a failed removal raises err::PathFileAccess.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        raiseError(err::PathFileAccess, QStringLiteral("The game %1 could not be deleted.").arg(name));
    LoadGameList();
    // The game data and the favorites and recent menus are refreshed as well as the list.
    ctx_.data().Refresh_NewGames();
    mFavorites::BuildFavMenu(ctx_);
    mRecent::RefreshRecentMenus(ctx_);
}

void frmGameStudio::cmdRules_Click()
{
    const QString name = selectedGame();
    if (!name.isEmpty())
        ctx_.data().ShowRules(name, 1);
}

void frmGameStudio::cmdPlay_Click()
{
    const QString name = selectedGame();
    if (name.isEmpty())
        return;
    // The deal runs once this window has closed; the studio stays open for the picture component.
    next_ = Next::Play;
    // Open reads next_ and gameToPlay_ after exec returns.
    gameToPlay_ = name;
    accept();
}

void frmGameStudio::cmdWizard_Click()
{
    // Open starts the wizard after this dialog has closed.
    next_ = Next::Wizard;
    accept();
}

void frmGameStudio::cmdClose_Click()
{
    reject();
}

// Close, Esc and closing the window all end here, so EndSelection runs for each of them; Play and
// the wizard leave through accept and do not pass here.
void frmGameStudio::reject()
{
    ctx_.art().EndSelection();
    QDialog::reject();
}
