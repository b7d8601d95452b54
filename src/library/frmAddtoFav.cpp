/*
 * A dialog that saves a favourite under a name the user gives, in the favourites folder or one of
 * its folders. The tree holds one root item for FavFolder and one child for each folder from
 * GetFavFolders, each carrying its path under kKeyRole, which OK and folderNode read back. OK
 * validates the name against the chosen folder, saves at folder/name and closes; New Folder
 * creates a folder under the root and refills the tree. Every handler runs under runGuarded, which
 * reports what they raise.
 */
#include "library/frmAddtoFav.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Context.h"
#include "appearance/cSound.h"
#include "core/FolderList.h"
#include "library/FavEntries.h"
#include "library/mFavorites.h"
#include "platform/Guard.h"
#include "platform/QtButtons.h"
#include "platform/QtListFit.h"
#include "platform/QtWindowFit.h"
#include "store/cData.h"

using QtButtons::makeButton;

frmAddtoFav::frmAddtoFav(Context &ctx, QWidget *parent) : QDialog(parent), ctx_(ctx)
{
    setWindowTitle(QStringLiteral("Add to Favorites"));
    txFav = new QLineEdit(this);
    txFav->setObjectName(QStringLiteral("txFav"));
    tvFav = new QTreeWidget(this);
    tvFav->setObjectName(QStringLiteral("tvFav"));
    tvFav->setHeaderHidden(true);
    tvFav->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCreate = makeButton(this, "cmdCreate", QStringLiteral("New Folder"));

    auto *name = new QLabel(QStringLiteral("Name :"), this);
    name->setBuddy(txFav);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdCreate);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(txFav);
    layout->addWidget(new QLabel(QStringLiteral("Create in :"), this));
    layout->addWidget(tvFav, 1);
    layout->addLayout(buttons);
    QtListFit::showNamesWhole(tvFav);

    const auto guarded = [this](void (frmAddtoFav::*handler)()) {
        return [this, handler] { runGuarded(ctx_.messages(), [this, handler] { (this->*handler)(); }); };
    };
    connect(cmdOK, &QPushButton::clicked, this, guarded(&frmAddtoFav::cmdOK_Click));
    connect(cmdCancel, &QPushButton::clicked, this, guarded(&frmAddtoFav::cmdCancel_Click));
    connect(cmdCreate, &QPushButton::clicked, this, guarded(&frmAddtoFav::cmdCreate_Click));
    // Loaded before the size is set, so the width below is measured over the filled tree.
    runGuarded(ctx_.messages(), [this] { Form_Load(); });
    // As wide as the folder names need, as far as the screen allows.
    const QMargins margins = layout->contentsMargins();
    const int names = QtListFit::widthFor(tvFav, QtListFit::namesWidth(tvFav)) + margins.left() + margins.right();
    // At least 380 wide and 360 high: names needing 300 pixels with margins still give 380, and
    // 500 give 500.
    QtWindowFit::resizeWithin(*this, {std::max(380, names), 360});
}

void frmAddtoFav::Form_Load()
{
    FillFolderTree();
    const ISessionInfo &session = ctx_.session();
    txFav->setText(mFavorites::DefaultFavName(session.GameName(), session.GameNo()));
    // Selected whole, so typing replaces the suggested name.
    txFav->selectAll();
    ctx_.sound().AddFav();
}

void frmAddtoFav::FillFolderTree()
{
    // Cleared first, so a refill after New Folder shows no item twice.
    tvFav->clear();
    const QIcon folderIcon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    auto *root = new QTreeWidgetItem(tvFav, {QStringLiteral("Favorites")});
    root->setData(0, kKeyRole, ctx_.data().FavFolder());
    root->setIcon(0, folderIcon);
    const QStringList folders = mFavorites::GetFavFolders(ctx_);
    // The list's first entry gets no child; the root item above stands for FavFolder.
    for (qsizetype i = 1; i < folders.size(); ++i) {
        auto *node = new QTreeWidgetItem(root, {QFileInfo(folders[i]).fileName()});
        node->setData(0, kKeyRole, folders[i]);
        node->setIcon(0, folderIcon);
    }
    root->setExpanded(true);
    tvFav->setCurrentItem(root);
    // Called on every fill, after New Folder too.
    mFavorites::BuildFavMenu(ctx_);
}

void frmAddtoFav::cmdOK_Click()
{
    const QString name = txFav->text();
    QTreeWidgetItem *node = tvFav->currentItem();
    // With no current item the favourite goes to the root folder; a name that ValidateFavName
    // refuses keeps the dialog open.
    const QString folder = node ? node->data(0, kKeyRole).toString() : ctx_.data().FavFolder();
    if (!mFavorites::ValidateFavName(ctx_, name, mFavorites::kFavouriteName, folder))
        return;
    mFavorites::SaveFavorite(ctx_, FolderList::join(folder, name));
    accept();
}

void frmAddtoFav::cmdCancel_Click()
{
    reject();
}

void frmAddtoFav::cmdCreate_Click()
{
    const QString name =
        ctx_.messages().input(QStringLiteral("Please Enter a Folder Name"), QString(), QStringLiteral("New Folder"));
    // New folders always go under the root, whichever folder is chosen, and the name is checked
    // against the root.
    const QString root = ctx_.data().FavFolder();
    if (!mFavorites::ValidateFavName(ctx_, name, mFavorites::kFolderName, root))
        return;
    // A failed create is reported by the guard; the tree shows what is on disk either way.
    const QString path = FolderList::join(root, name);
    // created is false when the guard caught a failure; the tree is refilled either way, and
    // nothing new is selected then.
    const bool created = runGuarded(ctx_.messages(), [&] { FavEntries::CreateFolder(path); });
    FillFolderTree();
    // Folders are listed by name, so the new one can stand anywhere: it is chosen by its path.
    if (QTreeWidgetItem *node = created ? folderNode(path) : nullptr)
        tvFav->setCurrentItem(node);
}

QTreeWidgetItem *frmAddtoFav::folderNode(const QString &path) const
{
    QTreeWidgetItem *root = tvFav->topLevelItem(0);
    // Only the root's direct children are searched, by stored path; the result is null when the
    // tree is empty or no child matches.
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (root->child(i)->data(0, kKeyRole).toString() == path)
            return root->child(i);
    }
    return nullptr;
}
