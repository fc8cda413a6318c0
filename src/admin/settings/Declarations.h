#pragma once

#include "admin/catalogues/CataloguePage.h"

namespace admin {

/// A titled group of settings.
struct SettingsGroup {
    QString title;
    std::vector<std::vector<CatalogueField>> rows;
};

/// A whole number that must lie within bounds.
struct Bounded {
    QString field;
    QString caption;
    int lowest;
    int highest;
};

// The settings of each tab, as they are laid out.
std::vector<SettingsGroup> generalSettings();
std::vector<SettingsGroup> billingSettings();
std::vector<SettingsGroup> miscellaneousSettings();
std::vector<SettingsGroup> dataProtectionSettings();
std::vector<SettingsGroup> smsSettings();

/// What the bounded settings may hold.
const std::vector<Bounded>& settingBounds();

/// The languages of the program's texts, in the order of its choosers, and the code that each position stands for.
QStringList programLanguages();
int languageCode(int position);
int languagePosition(int code);

}  // namespace admin
