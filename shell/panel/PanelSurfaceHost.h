#pragma once
// The marker the interface kit looks for on the panel window's container that holds a
// module's content: its panel background paints that container (the surface colour in
// the simple theme, clear in the frosted one).
#include "ui-kit/panel/PanelSurfaceHosting.h"
