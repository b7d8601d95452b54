/*
 * A dialog that lists saved pending games from mPending::PendingRows, one row per game with its
 * time, moves and score, each row carrying the game's key under kKeyRole. Play Now or a double
 * click stores the current row's key in chosen_ and accepts. Delete removes the pending file, then
 * the row, then rebuilds the pending menu. Form_Load fills the list and enables Play and Delete
 * only when there are rows.
 */
#include "library/frmPending.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Context.h"
#include "appearance/cSound.h"
#include "library/mPending.h"
#include "platform/Guard.h"
#include "platform/QtButtons.h"
#include "platform/QtListFit.h"

using QtButtons::makeButton;

frmPending::frmPending(Context &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(QStringLiteral("Pending List Manager"));
    lvPend = new QTreeWidget(this);
    lvPend->setObjectName(QStringLiteral("lvPend"));
    lvPend->setRootIsDecorated(false);
    lvPend->setUniformRowHeights(true);
    lvPend->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPend->setAllColumnsShowFocus(true);
    lvPend->setHeaderLabels({QStringLiteral("Game (% Completed)"), QStringLiteral("Time"), QStringLiteral("Moves"),
                             QStringLiteral("Score")});
    lvPend->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The first column takes the spare width; the last one doesn't stretch, so the three number
    // columns keep 80 pixels each.
    lvPend->header()->setStretchLastSection(false);
    for (int column = 1; column <= 3; ++column)
        lvPend->setColumnWidth(column, 80);
    QtListFit::showNamesWhole(lvPend);

    cmdPlay = makeButton(this, "cmdPlay", QStringLiteral("Play Now"));
    cmdDelete = makeButton(this, "cmdDelete", QStringLiteral("Delete "));
    cmdClose = makeButton(this, "cmdClose", QStringLiteral("Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPlay);
    buttons->addWidget(cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvPend, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    // A double click plays the current row, as Play Now does.
    connect(lvPend, &QTreeWidget::itemDoubleClicked, this,
            [this] { runGuarded(ctx_.messages(), [this] { cmdPlay_Click(); }); });
    connectClick(cmdPlay, &frmPending::cmdPlay_Click);
    connectClick(cmdDelete, &frmPending::cmdDelete_Click);
    connectClick(cmdClose, &frmPending::cmdClose_Click);

    runGuarded(ctx_.messages(), [this] { Form_Load(); });
}

// Connects a button to a member handler that runs under the guard with the context's messages.
void frmPending::connectClick(QPushButton *button, void (frmPending::*handler)())
{
    connect(button, &QPushButton::clicked, this,
            [this, handler] { runGuarded(ctx_.messages(), [this, handler] { (this->*handler)(); }); });
}

void frmPending::fillList()
{
    lvPend->clear();
    const QIcon icon = QIcon::fromTheme(QStringLiteral("user-identity"));
    QList<QTreeWidgetItem *> items;
    for (const mPending::PendingRow &row : mPending::PendingRows(ctx_)) {
        // Items are built without a parent and added together in one call below.
        auto *item = new QTreeWidgetItem({row.text, row.time, row.moves, row.score});
        item->setIcon(0, icon);
        item->setData(0, kKeyRole, row.key);
        items << item;
    }
    lvPend->addTopLevelItems(items);
    // The first row becomes current so Play and Delete act on it straight away.
    if (!items.isEmpty())
        lvPend->setCurrentItem(items.front());
}

void frmPending::Form_Load()
{
    fillList();
    // Buttons are enabled only here. Both handlers also return when there is no current item, so
    // they do nothing once the list is empty.
    const bool any = lvPend->topLevelItemCount() > 0;
    cmdPlay->setEnabled(any);
    cmdDelete->setEnabled(any);
    ctx_.sound().OrgPend();
}

void frmPending::cmdPlay_Click()
{
    QTreeWidgetItem *item = lvPend->currentItem();
    if (!item)
        return;
    hide();
    // chosen_ holds the key for the opener to read once the dialog has accepted.
    chosen_ = item->data(0, kKeyRole).toString();
    accept();
}

void frmPending::cmdDelete_Click()
{
    QTreeWidgetItem *item = lvPend->currentItem();
    if (!item)
        return;
    // The file goes first: a file that cannot be deleted keeps its row, and the guard
    // reports why.
    mPending::DeletePendingFile(item->data(0, kKeyRole).toString());
    // Deleting the item also removes its row from the list.
    delete item;
    lvPend->setFocus();
    // The pending menu is rebuilt so it no longer offers the deleted game.
    mPending::BuildPendMenu(ctx_);
}

void frmPending::cmdClose_Click()
{
    // Close accepts without touching chosen_, which only Play sets.
    accept();
}
