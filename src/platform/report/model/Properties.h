#pragma once

#include "platform/report/model/Template.h"

#include <QStringList>

#include <functional>

namespace report {

enum class PropertyType { Text, Number, Flag, Color, Choice };

/// An attribute of the template format, as a text. The reader, the writer and the designer all work from these.
template <typename Owner>
struct Property {
    QString name;
    QString label;
    PropertyType type;
    std::function<QString(const Owner&)> get;
    std::function<void(Owner&, const QString&)> set;  ///< Throws Error on a value that makes no sense.
    QStringList choices;
    std::function<bool(const Owner&)> applies = [](const Owner&) { return true; };
};

template <typename Owner>
const std::vector<Property<Owner>>& properties();

template <>
const std::vector<Property<Item>>& properties<Item>();
template <>
const std::vector<Property<Band>>& properties<Band>();
template <>
const std::vector<Property<Page>>& properties<Page>();
template <>
const std::vector<Property<Input>>& properties<Input>();

/// The element names and the captions of the kinds, in the order of their enumerations.
const QStringList& itemTags();
const QStringList& bandTags();
QString caption(ItemKind kind);
QString caption(BandKind kind);

/// A number within bounds, with a point or a comma. Throws Error otherwise.
double parseNumber(const QString& text, double lowest, double highest);

}  // namespace report
