#pragma once
// What the video module exports (see VideoModule), shared by the module and its loader. The
// decode entry takes C++ types across: the module is built with the program, in the same build.

namespace engine {

// Bumped whenever the entry's types change; a module that answers another number is not used.
constexpr int kVideoModuleAbi = 2;
constexpr const char* kVideoModuleAbiSymbol = "iconrush_video_abi";
constexpr const char* kVideoModuleDecodeSymbol = "iconrush_video_decode";

}  // namespace engine
