#pragma once

#include <QWidget>

#include <map>

class QLabel;
class QToolButton;

namespace data {
class DataSet;
class Record;
}  // namespace data

namespace chart {

/// A tooth's five surfaces as buttons to mark, named sb2, sb4, sb5, sb6 and sb8, with the names of its four sides.
class SurfacePicker : public QWidget {
    Q_OBJECT

public:
    explicit SurfacePicker(const QString& name, QWidget* parent = nullptr);

    /// Names the sides as they are on that tooth.
    void setTooth(int tooth);

    /// Takes the marks from the fields `prefix`2 to `prefix`8, such as TRVOBT2; and gives them back.
    void load(const data::Record& record, const QString& prefix);
    void store(data::DataSet& set, const QString& prefix) const;
    void clear();

    /// The marks as five '1' or '0', for the surfaces 2, 4, 5, 6 and 8; and set from such a text.
    QString marks() const;
    void setMarks(const QString& marks);

signals:
    /// The user marked or cleared a surface.
    void marked();

private:
    std::map<int, QToolButton*> m_buttons;
    QLabel* m_top;
    QLabel* m_bottom;
    QLabel* m_left;
    QLabel* m_right;
};

}  // namespace chart
