#pragma once

#include "questionnaires/items/Item.h"

#include <QMap>

#include <memory>

namespace questionnaires::testing {

/// A model of the sample clinics, made of live items that the item writer stores.
struct SampleModel {
    int id;
    QString description;
    int type;
    int module;
    int pages;
    /// The items in field order; an item's container is its parent item's name.
    std::vector<std::unique_ptr<Item>> items;
    std::vector<QString> containers;
};

std::vector<SampleModel> sampleModels();

/// The sample's script: the option lists, then each model's header and rows. Texts too long for a literal go to
/// files of their own, which the script loads; `files` receives them by their path under db/sample.
QString sampleScript(const std::vector<SampleModel>& models, QMap<QString, QByteArray>& files);

}  // namespace questionnaires::testing
