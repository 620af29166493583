/*
 * Loads the video decoder from a shared library on first use and forwards decode calls to it. The
 * static Decode functions go to the Shared instance, whose Run asks available() before calling
 * through `decode_`. The first available() call settles the outcome for the object's lifetime:
 * either `handle_` and `decode_` are both set, or `missing_` holds the reason that Run reports.
 */
#include "engine/media/VideoModule.h"

#include <dlfcn.h>

#include <system_error>

#include "engine/core/Log.h"
#include "engine/media/VideoModuleAbi.h"

namespace engine {

namespace {

// Follows Linux's link to the running program, so the result does not depend on the current
// directory. Empty when the link cannot be read.
std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

VideoModule::VideoModule(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

VideoModule::~VideoModule() {
    if (handle_) dlclose(handle_);
}

VideoModule& VideoModule::Shared() {
    static VideoModule shared([] {
        const std::filesystem::path exe = ExecutableFolder();
        std::vector<std::filesystem::path> folders;
        // An empty folder would leave the bare file name, which dlopen looks up on the system's
        // library path instead of in a folder of ours.
        if (!exe.empty()) {
            folders.push_back(exe);
            folders.push_back(exe / ICONRUSH_VIDEO_MODULE_FROM_BIN);
        }
        // Last: this build's own, for the programs of the build folder (tests, benchmarks).
        folders.emplace_back(ICONRUSH_VIDEO_MODULE_BUILD_DIR);
        return folders;
    }());
    return shared;
}

std::optional<DecodedVideo> VideoModule::Decode(const std::filesystem::path& file, std::string* error) {
    return Shared().Run(file, VideoDecoder::Limits{}, error);
}

std::optional<DecodedVideo> VideoModule::Decode(const std::filesystem::path& file, const VideoDecoder::Limits& limits,
                                                std::string* error) {
    return Shared().Run(file, limits, error);
}

// `tried_` is set before the search, so a failure is remembered too: the disk is searched and the
// warning logged once, and a module installed later is not noticed by this object.
bool VideoModule::available() {
    if (tried_) return decode_ != nullptr;
    tried_ = true;
    std::string tried;
    for (const std::filesystem::path& folder : folders_) {
        const std::filesystem::path file = folder / kFileName;
        std::error_code ec;
        // Only an absent file moves the search on to the next folder. One that exists but does not
        // load, or has the wrong number, ends it.
        if (!std::filesystem::exists(file, ec)) {
            tried += (tried.empty() ? "" : ", ") + file.lexically_normal().string();
            continue;
        }
        // Local: FFmpeg's names stay out of the program's own look-ups.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            missing_ = file.string() + " does not load: " + (why ? why : "unknown error");
            Log::Warning("VideoModule: " + missing_ + "; videos show their pictures");
            return false;
        }
        const auto abi = reinterpret_cast<int (*)()>(dlsym(handle, kVideoModuleAbiSymbol));
        const auto decode = reinterpret_cast<DecodeEntry>(dlsym(handle, kVideoModuleDecodeSymbol));
        // The number is compared before `decode` is ever called, because C++ types cross that call
        // and both sides must agree on their layout. With kVideoModuleAbi at 2, a module answering
        // 1 is closed again, and `handle_` stays null for the destructor.
        if (!abi || !decode || abi() != kVideoModuleAbi) {
            dlclose(handle);
            missing_ = file.string() + " is of another build";
            Log::Warning("VideoModule: " + missing_ + "; videos show their pictures");
            return false;
        }
        handle_ = handle;
        decode_ = decode;
        Log::Info("VideoModule: video decoding loaded from " + file.lexically_normal().string());
        return true;
    }
    missing_ = std::string(kFileName) + " is not installed (looked for " + (tried.empty() ? "no folder" : tried) + ")";
    Log::Warning("VideoModule: no video decoding: " + missing_ + "; videos show their pictures");
    return false;
}

std::optional<DecodedVideo> VideoModule::Run(const std::filesystem::path& file, const VideoDecoder::Limits& limits,
                                             std::string* error) {
    if (!available()) {
        if (error) *error = "no video decoding: " + missing_;
        return std::nullopt;
    }
    DecodedVideo out;
    // The module writes to a local string, so callers may pass a null `error`.
    std::string why;
    if (!decode_(file.c_str(), &limits, &out, &why)) {
        if (error) *error = std::move(why);
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
