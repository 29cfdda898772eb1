#pragma once

#include "control/panel/surface_port.h"

namespace replaypane {

// The surface the panel talks to: the attached one, or a port that shows nothing.
class SurfaceLink {
public:
    void Attach(SurfacePort* surface) { surface_ = surface ? surface : &nothing_; }
    SurfacePort* operator->() const { return surface_; }

private:
    SurfacePort nothing_;
    SurfacePort* surface_ = &nothing_;
};

}  // namespace replaypane
