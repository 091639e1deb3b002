#pragma once
// The marker the interface kit looks for on the panel window's container that holds a
// module's content: its panel background paints that container (the surface colour in
// the simple theme, clear in the frosted one). The kit's own declaration is used when
// it is part of the tree; until then the same marker is declared here.
#if __has_include("ui-kit/panel/PanelSurfaceHosting.h")
#include "ui-kit/panel/PanelSurfaceHosting.h"
#else
namespace quillon {

class PanelSurfaceHosting {
public:
    virtual ~PanelSurfaceHosting() = default;
};

}  // namespace quillon
#endif
