// Receipt signatures: a signature checks only against its own key and its own data; the key
// file is made once, private to the user, and read back as the same key.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/ReceiptSigner.h"
#include "platform/ReceiptVerifier.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::ReceiptSigner;
using platform::ReceiptVerifier;

TEST(ReceiptSignerTest, ASignatureChecksOnlyWithItsKeyAndItsData) {
    const ReceiptSigner store = ReceiptSigner::Generate();
    const ReceiptSigner forger = ReceiptSigner::Generate();
    const std::string data = R"({"productId":"gold","purchaseToken":"abc"})";
    const std::string signature = store.Sign(data);
    EXPECT_EQ(store.PublicKey().size(), 392u);
    EXPECT_TRUE(ReceiptVerifier::Verify(store.PublicKey(), data, signature));

    struct Case {
        const char* what;
        std::string key, data, signature;
    };
    std::string flipped = signature;
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    const Case refused[] = {
        {"another key's signature", store.PublicKey(), data, forger.Sign(data)},
        {"altered data", store.PublicKey(), R"({"productId":"gold","purchaseToken":"abd"})", signature},
        {"a changed signature", store.PublicKey(), data, flipped},
        {"checked with another key", forger.PublicKey(), data, signature},
        {"no signature", store.PublicKey(), data, ""},
        {"a signature that is not base64", store.PublicKey(), data, "not base64!"},
        {"a key that is not base64", "####", data, signature},
        {"a key that is no key", ReceiptVerifier::EncodeBase64("just some bytes"), data, signature},
        {"a key with bytes after it", ReceiptVerifier::EncodeBase64(*ReceiptVerifier::DecodeBase64(store.PublicKey()) + "x"),
         data, signature},
    };
    for (const Case& c : refused) EXPECT_FALSE(ReceiptVerifier::Verify(c.key, c.data, c.signature)) << c.what;
}

TEST(ReceiptSignerTest, Base64IsReadStrictly) {
    EXPECT_EQ(ReceiptVerifier::DecodeBase64("aGk="), "hi");
    EXPECT_EQ(ReceiptVerifier::DecodeBase64("aGkh"), "hi!");
    for (const char* bad : {"", "aGk", "aG=k", "a Gk=", "aGk=\n", "====", "aGk=aGk="})
        EXPECT_FALSE(ReceiptVerifier::DecodeBase64(bad).has_value()) << '"' << bad << '"';
    EXPECT_EQ(ReceiptVerifier::EncodeBase64("hi!"), "aGkh");
}

TEST(ReceiptSignerTest, TheKeyFileIsMadeOncePrivateAndReadBack) {
    testing_support::TempDir dir;
    std::string error;
    const auto made = ReceiptSigner::LoadOrCreate(dir.path() / "store", &error);
    ASSERT_TRUE(made) << error;
    const std::filesystem::path file = dir.path() / "store" / std::string(ReceiptSigner::kKeyFile);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto again = ReceiptSigner::LoadOrCreate(dir.path() / "store", &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->PublicKey(), made->PublicKey());
    EXPECT_TRUE(ReceiptVerifier::Verify(made->PublicKey(), "data", again->Sign("data")));

    // A damaged key file is reported, never replaced by a new key (receipts signed with the
    // old one would all fail from then on).
    { std::ofstream(file, std::ios::trunc) << "-----BEGIN PRIVATE KEY-----\nnonsense\n"; }
    EXPECT_FALSE(ReceiptSigner::LoadOrCreate(dir.path() / "store", &error));
    EXPECT_NE(error.find("no RSA private key"), std::string::npos) << error;
}

// A key file that still parses but whose numbers no longer agree (one byte of its last CRT
// coefficient changed) would sign receipts nobody can verify: it is refused and left as it is.
TEST(ReceiptSignerTest, AKeyWhosePartsDisagreeIsRefused) {
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(ReceiptSigner::LoadOrCreate(dir.path(), &error)) << error;
    const std::filesystem::path file = dir.path() / std::string(ReceiptSigner::kKeyFile);
    std::string pem = testing_support::ReadFile(file);
    const std::size_t begin = pem.find('\n') + 1, end = pem.find("-----END");
    std::string base64;
    for (std::size_t i = begin; i < end; ++i)
        if (pem[i] != '\n') base64 += pem[i];
    std::optional<std::string> der = ReceiptVerifier::DecodeBase64(base64);
    ASSERT_TRUE(der);
    (*der)[der->size() - 5] ^= 0x01;
    const std::string encoded = ReceiptVerifier::EncodeBase64(*der);
    std::string damaged = "-----BEGIN PRIVATE KEY-----\n";
    for (std::size_t i = 0; i < encoded.size(); i += 64) damaged += encoded.substr(i, 64) + "\n";
    damaged += "-----END PRIVATE KEY-----\n";
    { std::ofstream(file, std::ios::trunc) << damaged; }
    EXPECT_FALSE(ReceiptSigner::LoadOrCreate(dir.path(), &error));
    EXPECT_NE(error.find("damaged RSA key"), std::string::npos) << error;
    EXPECT_EQ(testing_support::ReadFile(file), damaged);
}

// An empty key file (left by a kill while a key was written in place, before keys were
// replaced whole) holds no key: a new one takes its place, with a note, private to the user.
TEST(ReceiptSignerTest, AnEmptyKeyFileIsReplacedByANewKey) {
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    const std::filesystem::path file = dir.path() / std::string(ReceiptSigner::kKeyFile);
    std::ofstream(file).close();
    std::string error;
    const std::optional<ReceiptSigner> made = ReceiptSigner::LoadOrCreate(dir.path(), &error);
    ASSERT_TRUE(made) << error;
    EXPECT_TRUE(log.ContainsText("was an empty file; making a new key"));
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::optional<ReceiptSigner> again = ReceiptSigner::LoadOrCreate(dir.path(), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->PublicKey(), made->PublicKey());
    // Nothing but the key is left in the folder.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

}  // namespace
