/*
 * A dialog for listing, adding, editing and deleting players, and for picking the current one.
 * Every button runs through runGuarded, and each change is followed by LoadPlayers. LoadPlayers
 * rebuilds the list, selects the current player, and sets the buttons from the selection. Select
 * makes the chosen player current through mCustomize and closes the dialog with accept, while
 * Cancel closes it with reject.
 */
#include "scores/frmPlayers.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Context.h"
#include "appearance/cSound.h"
#include "appearance/mCustomize.h"
#include "core/AppError.h"
#include "platform/Guard.h"
#include "platform/QtButtons.h"
#include "scores/mPlayers.h"
#include "store/cData.h"
#include "store/cRegistry.h"

using QtButtons::makeButton;

frmPlayers::frmPlayers(Context &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(QStringLiteral("Players"));
    lvPlayer = new QListWidget(this);
    lvPlayer->setObjectName(QStringLiteral("lvPlayer"));
    lvPlayer->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdAdd = makeButton(this, "cmdAdd", QStringLiteral("New"));
    cmdEdit = makeButton(this, "cmdEdit", QStringLiteral("Edit"));
    cmdDelete = makeButton(this, "cmdDelete", QStringLiteral("Delete"));
    cmdSelect = makeButton(this, "cmdSelect", QStringLiteral("Select"));
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("Cancel"));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDelete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lvPlayer, 1);
    layout->addLayout(buttons);
    resize(360, 300);

    // Turns a handler pointer into a slot that calls it inside runGuarded.
    const auto guarded = [this](void (frmPlayers::*handler)()) {
        return [this, handler] { runGuarded(ctx_.messages(), [this, handler] { (this->*handler)(); }); };
    };
    connect(cmdAdd, &QPushButton::clicked, this, guarded(&frmPlayers::cmdAdd_Click));
    connect(cmdEdit, &QPushButton::clicked, this, guarded(&frmPlayers::cmdEdit_Click));
    connect(cmdDelete, &QPushButton::clicked, this, guarded(&frmPlayers::cmdDelete_Click));
    connect(cmdSelect, &QPushButton::clicked, this, guarded(&frmPlayers::cmdSelect_Click));
    connect(cmdCancel, &QPushButton::clicked, this, guarded(&frmPlayers::cmdCancel_Click));
    // Edit, Select and Delete follow the selection, so they are disabled while no row is chosen.
    connect(lvPlayer, &QListWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    Form_Load();
}

void frmPlayers::Form_Load()
{
    LoadPlayers();
    ctx_.sound().Players();
}

void frmPlayers::LoadPlayers()
{
    // Blocked so that the clearing and selecting below do not call updateButtons for each row; it
    // is called once at the end.
    const QSignalBlocker quiet(lvPlayer);
    lvPlayer->clear();
    const QIcon user = QIcon::fromTheme(QStringLiteral("user-identity"));
    const QString current = mCustomize::GetCurPlayer(ctx_);
    for (const QString &name : mPlayers::PlayerList(ctx_)) {
        auto *row = new QListWidgetItem(user, name, lvPlayer);
        // The current player starts selected, so Select and Edit act on them at once.
        if (name == current) {
            lvPlayer->setCurrentItem(row);
            row->setSelected(true);
        }
    }
    updateButtons();
}

void frmPlayers::CompactPlayers()
{
    mPlayers::CompactPlayers(ctx_);
}

QString frmPlayers::selectedName() const
{
    const QList<QListWidgetItem *> rows = lvPlayer->selectedItems();
    // Single selection means the first selected item is the only one. An empty string stands for
    // "nothing selected".
    return rows.isEmpty() ? QString() : rows.first()->text();
}

void frmPlayers::updateButtons()
{
    const QString name = selectedName();
    cmdEdit->setEnabled(!name.isEmpty());
    cmdSelect->setEnabled(!name.isEmpty());
    // The current player can never be deleted.
    cmdDelete->setEnabled(!name.isEmpty() && name != mCustomize::GetCurPlayer(ctx_));
}

void frmPlayers::cmdAdd_Click()
{
    // Checked before the input box opens, so a full list never asks for a name.
    if (mPlayers::PlayerList(ctx_).size() >= mCustomize::kMaxPlayers) {
        ctx_.messages().show(QStringLiteral("Maximum 20 Players Only!"), MsgButtons::Ok, MsgIcon::Information,
                             ctx_.data().ProdName());
        return;
    }
    // An empty name opens the box in add mode.
    mPlayers::ShowInputDialog(ctx_, QStringLiteral("Add Player"), QString());
    LoadPlayers();
}

void frmPlayers::cmdEdit_Click()
{
    const QString name = selectedName();
    // Without a row the box would add a player instead.
    if (name.isEmpty())
        return;
    mPlayers::ShowInputDialog(ctx_, QStringLiteral("Edit Player"), name);
    LoadPlayers();
}

void frmPlayers::cmdDelete_Click()
{
    const QString name = selectedName();
    // The same rule as updateButtons, checked again when the click is handled.
    if (name.isEmpty() || name == mCustomize::GetCurPlayer(ctx_))
        return;
    // Only an explicit Yes goes on to delete.
    if (ctx_.messages().show(QStringLiteral("Are you sure you want to delete this player"), MsgButtons::YesNo,
                             MsgIcon::Critical, ctx_.data().ProdName()) != MsgResult::Yes)
        return;
    // A log that cannot be deleted raises before anything has changed; a refused store is
    // reported once and the list shows who is stored.
    ctx_.registry().KeepSetting([&] { mPlayers::DeletePlayer(ctx_, name); });
    // Reloaded whether or not the delete went through, so the list shows who is actually stored.
    LoadPlayers();
}

void frmPlayers::cmdSelect_Click()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // A player who cannot be made current is said so in words and the window stays, rather
    // than the next games being counted for another player.
    if (!mCustomize::MakeCurrentOrSay(ctx_, name))
        return;
    // Closes only once the player has been made current.
    accept();
}

void frmPlayers::cmdCancel_Click()
{
    reject();
}
