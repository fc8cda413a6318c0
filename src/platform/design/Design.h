#pragma once

#include "platform/design/Geometry.h"
#include "platform/design/History.h"

#include <QObject>
#include <QRectF>

#include <optional>
#include <set>

namespace design {

/// Some objects of one container, by their places in it (which are their stacking order: later ones lie over earlier
/// ones). Container -1 means that nothing is selected.
struct Selection {
    int container = -1;
    std::set<size_t> items;

    bool operator==(const Selection&) const = default;
};

/// One object: its container and its place there.
struct Place {
    int container;
    size_t item;
};

/// What a design surface designs, for a client to fill in: containers of objects, each a rectangle in its container's
/// units; what is selected; and the history, which keeps the client's snapshots with the selection of their moment.
/// Every change to what the client stores goes through change(), so that it can be undone; the commands here (moving,
/// sizing, aligning) leave locked objects where they are.
class Design : public QObject {
    Q_OBJECT

public:
    explicit Design(size_t historyLimit = 100);

    virtual int containerCount() const = 0;
    virtual size_t itemCount(int container) const = 0;
    virtual QRectF itemRect(int container, size_t item) const = 0;
    /// Called only within change().
    virtual void setItemRect(int container, size_t item, const QRectF& rect) = 0;
    virtual bool isLocked(int /*container*/, size_t /*item*/) const { return false; }
    /// What the container's objects lie on, in its units: what "centred on the page" centres in.
    virtual QRectF area(int container) const = 0;
    /// The object that a container is, where it is one (a group of fields on a page); none for a top one.
    virtual std::optional<Place> ownerOf(int /*container*/) const { return std::nullopt; }
    /// The grid: what it shows, what Ctrl with the arrows and "align to grid" go to.
    virtual double gridStep() const { return 8; }
    /// What a drag moves by; 1 unless moving snaps to a grid.
    virtual double dragStep() const { return 1; }
    /// What an arrow key moves by.
    virtual double pixel() const { return 1; }

    const Selection& selection() const { return m_selection; }
    /// Leaves out places that do not exist. Emits selectionChanged().
    virtual void select(Selection selection);
    /// Every object of the selected container, or of the first.
    void selectAll();
    bool hasSelection() const { return !m_selection.items.empty(); }
    std::vector<QRectF> selectedRects() const;

    /// Makes a change that can be undone; one that throws leaves no trace. Successive changes with the same
    /// `gesture` are undone together.
    void change(const std::function<void()>& edit, const QString& gesture = {});
    /// A step for a change the client made by other means; `before` is its own snapshot from before it.
    void record(Snapshot before);
    void endGesture() { m_history.endGesture(); }
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    void undo();
    void redo();
    /// Forgets the history, as opening, creating or closing a design does.
    void clearHistory();
    History& history() { return m_history; }

    /// The selected objects that are not locked get new rectangles, as one step; `change` gives them from the old.
    void reshape(const std::function<std::vector<QRectF>(std::vector<QRectF>)>& change, const QString& gesture = {});
    void align(Alignment alignment);
    void arrange(AxisRule across, AxisRule down);
    void resize(SizeRule width, SizeRule height);
    void alignToGrid();
    /// Moves the selection, or with `size` stretches its right and bottom edges.
    void nudge(QPointF by, bool size, const QString& gesture = {});
    /// Moves, or sizes, each selected object to the next grid line in the direction of `sign` (x and y: -1, 0, 1).
    void nudgeToGrid(QPoint sign, bool size, const QString& gesture = {});

signals:
    /// Anything the client stores may have changed.
    void changed();
    /// Another thing is selected, or the history has put back another state.
    void selectionChanged();

protected:
    /// The client's own copy of what it stores, without the selection.
    virtual Snapshot capture() const = 0;
    virtual void restore(const Snapshot& snapshot) = 0;

private:
    struct Moment {
        Snapshot client;
        Selection selection;
    };

    /// The selection without the places that do not exist (a step may keep one of another state).
    Selection existing(Selection selection) const;

    Selection m_selection;
    History m_history;
};

}  // namespace design
