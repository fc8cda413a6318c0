#pragma once

// What nearly every window is made of.

#include "controls/grid/DadesGrid.h"
#include "controls/labelled/Colours.h"
#include "controls/labelled/DBChkLabel.h"
#include "controls/labelled/DBChoice.h"
#include "controls/labelled/DBEditLabel.h"
#include "controls/labelled/DBRadioGroup.h"
#include "controls/labelled/EditLabelO.h"
#include "controls/lookup/Find.h"
#include "controls/lookup/Navigator.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"
