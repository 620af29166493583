// The catalogues: each input is read as every one of them. A document that reads as one is
// then loaded with the other shipped catalogues through the folder loader, which checks the
// references between them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/catalogues/CatalogueLoader.h"
#include "data/catalogues/Catalogues.h"
#include "fuzz/support/ScratchFolder.h"
#include "fuzz/support/ShippedContent.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped catalogue folder, each file restored after an input replaced it.
const ScratchFolder& Folder() {
    static const ScratchFolder folder;
    return folder;
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) std::abort();
}

template <class T>
void Try(std::string_view text) {
    CatalogueError error;
    const std::shared_ptr<T> parsed = CatalogueLoader::Parse<T>(text, "fuzz.json", error);
    if (!parsed) {
        if (error.empty()) std::abort();
        return;
    }
    const fs::path file = Folder().path() / CatalogueLoader::FileName<T>();
    Write(file, text);
    CatalogueError folderError;
    const std::optional<Catalogues> all = Catalogues::Load(Folder().path(), folderError);
    if (!all && folderError.empty()) std::abort();
    if (all && !all->CheckTemplates(ShippedContent::Get().templates(), folderError) && folderError.empty()) std::abort();
    fs::copy_file(ShippedContent::Get().root() / "catalogues" / CatalogueLoader::FileName<T>(), file,
                  fs::copy_options::overwrite_existing);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const ShippedContent& content = ShippedContent::Get();
    for (const auto& entry : fs::directory_iterator(content.root() / "catalogues"))
        fs::copy_file(entry.path(), Folder().path() / entry.path().filename());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Try<DataGame>(text);
    Try<DataTexture>(text);
    Try<DataLuckyWheel>(text);
    Try<DataRewardEndGame>(text);
    Try<DataShopSkin>(text);
    Try<DataShopIap>(text);
    Try<DataNotification>(text);
    Try<DataTextureSkin>(text);
    Try<StorageContent>(text);
    return 0;
}
