#pragma once

#include "platform/report/model/Template.h"

#include <QObject>

#include <set>

namespace report {

/// A band as the designer shows it, or the objects that stand on the page itself.
struct Strip {
    Band* band;  ///< Null for the page's own objects.
    std::vector<Band>* siblings;
    std::vector<Item>* items;
    int depth;
};

enum class Alignment { Left, HCenter, Right, Top, VCenter, Bottom, SameWidth, SameHeight };

/// A template being edited: what is selected, the changes that can be made, and their history.
class Design : public QObject {
    Q_OBJECT

public:
    explicit Design(Template layout);

    Template& layout() { return m_now.layout; }
    Page& page() { return m_now.layout.pages[size_t(m_now.page)]; }
    int pageIndex() const { return m_now.page; }
    /// The bands of the page in the order they print, then its own objects.
    std::vector<Strip> strips();

    /// The selected strip; -1 stands for the page.
    int stripIndex() const { return m_now.strip; }
    Band* band();
    const std::set<size_t>& selectedIndexes() const { return m_now.items; }
    std::vector<Item*> selectedItems();
    void select(int strip, std::set<size_t> items = {});
    void showPage(int page);

    /// Makes a change that can be undone; one that throws leaves no trace. Successive changes with the same `gesture`
    /// are undone together.
    void change(const std::function<void()>& edit, const QString& gesture = {});
    void endGesture() { m_gesture.clear(); }
    bool canUndo() const { return !m_past.empty(); }
    bool canRedo() const { return !m_future.empty(); }
    void undo();
    void redo();

    void replace(Template layout);
    void addPage();
    /// A header or footer of data goes to the selected data band. Throws Error when there is none.
    void addBand(BandKind kind, const QString& set = {});
    void addItems(const std::vector<Item>& items);
    /// Removes the selected objects, or else the selected band, or else the page unless it is the only one.
    void removeSelection();
    /// Later or earlier among its like: for objects, over or under the others.
    void reorder(bool later);
    /// By the first selected object.
    void align(Alignment alignment);
    /// Takes the selected objects to another strip, `dy` further down. To be called within change().
    void transferItems(int strip, double dy);

signals:
    void changed();
    /// Another thing is selected, or the history has replaced the template.
    void selectionChanged();

private:
    struct State {
        Template layout;
        int page = 0, strip = -1;
        std::set<size_t> items;
    };

    void travel(std::vector<State>& from, std::vector<State>& to);
    void selectBand(const Band* band);
    Band* enclosingData();

    State m_now;
    std::vector<State> m_past, m_future;
    QString m_gesture;
};

/// An object as it is first put on a band.
Item newItem(ItemKind kind);

}  // namespace report
