// Added to the test programs that link engine_render.
#include "engine/render/RenderSettings.h"
#include "tests/support/ProcessStatics.h"

namespace {

const bool engineRenderStaticsRegistered =
    testing_support::ProcessStatics::Register("render settings", [] { engine::RenderSettings::Reset(); });

}  // namespace
