#pragma once

#include "dialog/ControlBinding.h"

// Every control of the main dialog (template 102) that shows a value or
// whose enabled state follows one, with its value: the one place that pairs
// them. ShowValues and TakeValues go through it in this order.
constexpr int kDumpDialogControlCount = 18;

extern const ControlBinding g_dumpDialogControls[kDumpDialogControlCount];
