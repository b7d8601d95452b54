#include "platform/QtListFit.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The option the view's delegate measures a cell with, for a bold text and maybe an icon.
QStyleOptionViewItem cellOption(const QAbstractItemView *view, const QString &text, bool withIcon)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.font.setBold(true);
    option.fontMetrics = QFontMetrics(option.font);
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view->textElideMode();
    if (withIcon) {
        const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(small, small);
        option.decorationPosition = QStyleOptionViewItem::Left;
    }
    return option;
}

using Settled = std::function<bool(const QModelIndex &)>;

// The widest entries of a tree's first column: of all, and of those whose text is final.
struct Widest {
    int all = 0;
    int settled = 0;
    void take(const Widest &other)
    {
        all = std::max(all, other.all);
        settled = std::max(settled, other.settled);
    }
};

// Widths of the widest of the rows first..last below parent in a tree's first column (their
// branches too when withBranches), indentation included; an entry counts as settled unless
// settled answers false for it. The delegate measures one entry; the others are measured by
// their text alone, as wide as that entry's icon and margins beside it and a pixel or two
// for rounding, so thousands of entries stay quick.
Widest widestIn(const QTreeView *view, const QModelIndex &parent, int first, int last, bool withBranches,
                const Settled &settled = {})
{
    const QAbstractItemModel *model = view->model();
    if (model == nullptr || first < 0 || last < first)
        return {};
    const auto fontOf = [view](const QModelIndex &index) {
        const QVariant font = index.data(Qt::FontRole);
        return font.isValid() ? font.value<QFont>() : view->font();
    };
    // Always the first entry of the tree, so that a part measured alone and the whole tree
    // measured at once give the same widths.
    const QModelIndex sample = model->index(0, 0);
    const int beside = view->sizeHintForIndex(sample).width() -
                       QFontMetrics(fontOf(sample)).horizontalAdvance(sample.data().toString()) + 2;
    const int level = view->indentation();
    int depth = view->rootIsDecorated() ? 1 : 0;
    for (QModelIndex up = parent; up.isValid(); up = up.parent())
        ++depth;
    QFont lastFont = view->font();
    QFontMetrics metrics(lastFont);
    Widest widest;
    const std::function<void(const QModelIndex &, int, int, int)> walk = [&](const QModelIndex &under, int from, int to,
                                                                             int indent) {
        for (int r = from; r <= to; ++r) {
            const QModelIndex index = model->index(r, 0, under);
            if (const QFont font = fontOf(index); font != lastFont) {
                lastFont = font;
                metrics = QFontMetrics(font);
            }
            const int width = indent * level + beside + metrics.horizontalAdvance(index.data().toString());
            widest.all = std::max(widest.all, width);
            if (!settled || settled(index))
                widest.settled = std::max(widest.settled, width);
            if (withBranches && model->hasChildren(index))
                walk(index, 0, model->rowCount(index) - 1, indent + 1);
        }
    };
    walk(parent, first, last, depth);
    return widest;
}

// Keeps a tree's first column as wide as its widest name, and shows an entry's whole text
// as its tooltip.
class NameFit : public QObject {
public:
    NameFit(QTreeView *view, Settled settled) : QObject(view), view_(view), settled_(std::move(settled))
    {
        view->header()->setStretchLastSection(false);
        if (view->header()->count() > 0)
            view->header()->setSectionResizeMode(0, QHeaderView::Interactive);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view->viewport()->installEventFilter(this);
        QAbstractItemModel *model = view->model();
        if (model == nullptr)
            return;
        // New and changed entries are measured as they come; entries going away call for
        // measuring them all again, once the changes of this turn are done.
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &parent, int first, int last) { grow(parent, first, last, true); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    if (topLeft.column() == 0)
                        grow(topLeft.parent(), topLeft.row(), bottomRight.row(), false);
                });
        const auto later = [this] { schedule(); };
        connect(model, &QAbstractItemModel::rowsRemoved, this, later);
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
        refit();
    }

    void refit()
    {
        pending_ = false;
        if (view_ == nullptr)
            return;
        const QAbstractItemModel *model = view_->model();
        widest_ = model == nullptr ? Widest() : widestIn(view_, {}, 0, model->rowCount() - 1, true, settled_);
        apply();
    }

    // The measuring a change asked for, done now rather than later.
    Widest refitNow()
    {
        if (pending_)
            refit();
        return widest_;
    }

    // The first column fills the view beside the others, or runs past it to the widest name.
    void apply()
    {
        const QHeaderView *header = view_->header();
        int others = 0;
        for (int c = 1; c < header->count(); ++c)
            others += header->isSectionHidden(c) ? 0 : header->sectionSize(c);
        view_->setColumnWidth(0, std::max(widest_.all, view_->viewport()->width() - others));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && view_ != nullptr)
            apply();
        if (event->type() == QEvent::ToolTip && view_ != nullptr) {
            const auto *help = static_cast<QHelpEvent *>(event);
            const QModelIndex index = view_->indexAt(help->pos());
            if (index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
                QToolTip::showText(help->globalPos(), index.data().toString(), view_->viewport(),
                                   view_->visualRect(index));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void grow(const QModelIndex &parent, int first, int last, bool withBranches)
    {
        if (pending_ || view_ == nullptr)
            return;
        widest_.take(widestIn(view_, parent, first, last, withBranches, settled_));
        apply();
    }

    void schedule()
    {
        // Never at once: a tree going away empties its model while it is taken apart.
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (pending_)
                    refit();
            },
            Qt::QueuedConnection);
    }

    QPointer<QTreeView> view_;
    Settled settled_;
    Widest widest_;
    bool pending_ = false;
};

// Width of a drop-down list's entry that shows its text whole. The entry is measured as a
// menu measures its items, by the room its text takes, as drop-down lists drawn as menus
// answer a fixed width when asked for their size alone.
int choiceWidth(const QComboBox *combo, const QModelIndex &index, const QString &text)
{
    const QAbstractItemView *view = combo->view();
    QStyleOptionViewItem option;
    option.initFrom(view);
    const QVariant font = index.data(Qt::FontRole);
    option.font = font.isValid() ? font.value<QFont>() : combo->font();
    const QFontMetrics metrics(option.font);
    option.fontMetrics = metrics;
    option.rect = QRect(0, 0, metrics.horizontalAdvance(text), metrics.height());
    return view->itemDelegate()->sizeHint(option, index).width();
}

// Keeps a combo box's drop-down list as wide as its widest entry and gives every entry
// its text as tooltip. New and changed entries are measured as they come.
class ChoiceFit : public QObject {
public:
    explicit ChoiceFit(QComboBox *combo) : QObject(combo), combo_(combo)
    {
        QAbstractItemModel *model = combo->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent, int first, int last) {
            if (!parent.isValid())
                take(first, last);
        });
        // The tooltips set here change the entries as well: only a change of text counts.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                    if (!topLeft.parent().isValid() && (roles.isEmpty() || roles.contains(Qt::DisplayRole)))
                        take(topLeft.row(), bottomRight.row());
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ChoiceFit::refit);
        connect(model, &QAbstractItemModel::modelReset, this, &ChoiceFit::refit);
        refit();
    }

private:
    void refit()
    {
        widest_ = 0;
        if (combo_ != nullptr)
            take(0, combo_->count() - 1);
    }

    void take(int first, int last)
    {
        if (combo_ == nullptr)
            return;
        QAbstractItemModel *model = combo_->model();
        for (int r = first; r <= last; ++r) {
            const QModelIndex index = model->index(r, combo_->modelColumn());
            const QString text = index.data(Qt::DisplayRole).toString();
            if (index.data(Qt::ToolTipRole).toString() != text)
                model->setData(index, text, Qt::ToolTipRole);
            widest_ = std::max(widest_, choiceWidth(combo_, index, text));
        }
        int width = QtListFit::widthFor(combo_->view(), widest_);
        if (const QScreen *screen = combo_->screen(); screen != nullptr)
            width = std::min(width, screen->availableGeometry().width());
        combo_->view()->setMinimumWidth(width);
    }

    QPointer<QComboBox> combo_;
    int widest_ = 0;
};

// The widths a view's fit keeps, measured now when a change asked for it; all entries
// measured at once for a view without one.
Widest widths(QTreeView *view)
{
    for (QObject *child : view->children()) {
        if (auto *fit = dynamic_cast<NameFit *>(child))
            return fit->refitNow();
    }
    const QAbstractItemModel *model = view->model();
    return model == nullptr ? Widest() : widestIn(view, {}, 0, model->rowCount() - 1, true);
}

} // namespace

namespace QtListFit {

void showChoicesWhole(QComboBox *combo)
{
    new ChoiceFit(combo);
}

void showNamesWhole(QTreeView *view, std::function<bool(const QModelIndex &)> settled)
{
    new NameFit(view, std::move(settled));
}

int namesWidth(QTreeView *view)
{
    return widths(view).all;
}

int settledNamesWidth(QTreeView *view)
{
    return widths(view).settled;
}

int cellWidth(const QAbstractItemView *view, const QString &text, bool withIcon)
{
    const QStyleOptionViewItem option = cellOption(view, text, withIcon);
    return view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width();
}

void fitColumn(QTreeView *view, int column, const QStringList &samples, bool withIcon)
{
    view->resizeColumnToContents(column);
    int width = view->columnWidth(column);
    for (const QString &sample : samples)
        width = std::max(width, cellWidth(view, sample, withIcon));
    view->setColumnWidth(column, width);
}

void fitColumns(QTreeView *view)
{
    const int columns = view->model() != nullptr ? view->model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        view->resizeColumnToContents(c);
}

int widthFor(const QAbstractItemView *view, int content)
{
    return content + 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}

int heightForRows(const QAbstractItemView *view, int rows, const QIcon &icon)
{
    QStyleOptionViewItem option = cellOption(view, QStringLiteral("Xg"), true);
    if (!icon.isNull()) {
        option.icon = icon;
        option.decorationSize = icon.actualSize(option.decorationSize);
    }
    int row = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).height();
    if (view->model() != nullptr && view->model()->rowCount() > 0)
        row = std::max(row, view->sizeHintForRow(0));
    int height = rows * row + 2 * view->frameWidth();
    if (const auto *tree = qobject_cast<const QTreeView *>(view); tree != nullptr && !tree->isHeaderHidden())
        height += tree->header()->sizeHint().height();
    return height;
}

} // namespace QtListFit
