/*
 * A dialog that moves game names between two lists: lvLeft holds the other games and lvRight the
 * hot games, both filled from HotGameLists on load. The arrow buttons, or a double click on an
 * entry, send the current entry across through moveSelected. moveSelected first records the change
 * with HotGameLists::Mark inside the registry's KeepSetting and only then moves the row.
 * EnableButtons keeps each arrow enabled only while its source list has entries.
 */
#include "library/frmHotGames.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Context.h"
#include "appearance/cSound.h"
#include "library/HotGameLists.h"
#include "platform/Guard.h"
#include "platform/QtButtons.h"
#include "platform/QtListFit.h"
#include "store/cRegistry.h"

using QtButtons::makeButton;

namespace {
// Builds a flat, single-column list with one selectable row at a time; its only column stretches
// to the widget's width.
QTreeWidget *makeList(QWidget *parent, const char *name, const QString &heading)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels({heading});
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    QtListFit::showNamesWhole(list);
    return list;
}
} // namespace

frmHotGames::frmHotGames(Context &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(QStringLiteral("Hot Games"));
    lvLeft = makeList(this, "lvLeft", QString());
    lvRight = makeList(this, "lvRight", QStringLiteral("Hot Games List"));
    cmdAdd = makeButton(this, "cmdAdd", QStringLiteral(">>"));
    cmdRemove = makeButton(this, "cmdRemove", QStringLiteral("<<"));
    cmdClose = makeButton(this, "cmdClose", QStringLiteral("Close"));

    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(cmdAdd);
    middle->addWidget(cmdRemove);
    middle->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(lvLeft, 1);
    lists->addLayout(middle);
    lists->addWidget(lvRight, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);
    resize(520, 400);

    // Wraps a member handler in a slot that runs it under runGuarded, so every button and double
    // click reports errors the same way.
    const auto guarded = [this](void (frmHotGames::*handler)()) {
        return [this, handler] { runGuarded(ctx_.messages(), [this, handler] { (this->*handler)(); }); };
    };
    connect(cmdAdd, &QPushButton::clicked, this, guarded(&frmHotGames::cmdAdd_Click));
    connect(cmdRemove, &QPushButton::clicked, this, guarded(&frmHotGames::cmdRemove_Click));
    connect(cmdClose, &QPushButton::clicked, this, guarded(&frmHotGames::cmdClose_Click));
    // A double click on either list moves that entry, exactly as the matching arrow button does.
    connect(lvLeft, &QTreeWidget::itemDoubleClicked, this, guarded(&frmHotGames::cmdAdd_Click));
    connect(lvRight, &QTreeWidget::itemDoubleClicked, this, guarded(&frmHotGames::cmdRemove_Click));
    runGuarded(ctx_.messages(), [this] { Form_Load(); });
}

void frmHotGames::Form_Load()
{
    FillOtherGames();
    FillHotGames();
    EnableButtons();
    ctx_.sound().Hot();
}

void frmHotGames::FillOtherGames()
{
    fill(lvLeft, HotGameLists::OtherGames(ctx_));
}

void frmHotGames::FillHotGames()
{
    fill(lvRight, HotGameLists::HotGames(ctx_));
}

void frmHotGames::EnableButtons()
{
    // Each arrow is usable only when the list it takes from has at least one entry.
    cmdAdd->setEnabled(lvLeft->topLevelItemCount() > 0);
    cmdRemove->setEnabled(lvRight->topLevelItemCount() > 0);
}

void frmHotGames::cmdAdd_Click()
{
    moveSelected(lvLeft, lvRight, true);
}

void frmHotGames::cmdRemove_Click()
{
    moveSelected(lvRight, lvLeft, false);
}

void frmHotGames::cmdClose_Click()
{
    accept();
}

void frmHotGames::fill(QTreeWidget *list, const QStringList &names)
{
    // Replaces the whole list, then makes the first row current so an arrow click right after
    // loading has an entry to move.
    list->clear();
    for (const QString &name : names)
        append(list, name);
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

void frmHotGames::append(QTreeWidget *list, const QString &name)
{
    auto *item = new QTreeWidgetItem(list, {name});
    // The icon is chosen by the list the item lands in, so a moved entry changes its icon along
    // with its side.
    const QStyle::StandardPixmap picture = list == lvRight ? QStyle::SP_DialogYesButton : QStyle::SP_FileIcon;
    item->setIcon(0, QApplication::style()->standardIcon(picture));
}

void frmHotGames::moveSelected(QTreeWidget *from, QTreeWidget *to, bool hot)
{
    QTreeWidgetItem *item = from->currentItem();
    // With no current item nothing moves and no setting is written.
    if (!item)
        return;
    const QString name = item->text(0);
    // Stored first: a failed write is reported once and leaves both lists as they were.
    if (!ctx_.registry().KeepSetting([&] { HotGameLists::Mark(ctx_, name, hot); }))
        return;
    // takeTopLevelItem detaches the row and hands ownership to the caller, hence the delete.
    delete from->takeTopLevelItem(from->indexOfTopLevelItem(item));
    // The entry is appended at the end of the target list, not sorted into place.
    append(to, name);
    // Refreshes both arrows; for example, moving the last entry out of lvLeft disables >>.
    EnableButtons();
}
