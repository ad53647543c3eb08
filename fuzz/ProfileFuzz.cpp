// libFuzzer target: a profile file's records, and the protected password field in it.
#include "FuzzSupport.h"
#include "launcher/settings/ProfileRecords.h"
#include "platform/SecretStore.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QString>

namespace {

// A key of this process's own for the protected form, made once; no keyring is asked.
void setUpKey()
{
    static const bool done = [] {
        // The keyring's jobs run in an event loop, which needs an application.
        static int argc = 1;
        static char name[] = "fuzz_profile";
        static char *argv[] = { name, nullptr };
        static QCoreApplication app(argc, argv);
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarvex-fuzz-no-bus");
        qputenv("XDG_DATA_HOME", QFile::encodeName(fuzz::scratchDir() + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(fuzz::scratchDir() + QStringLiteral("/config")));
        platform::SecretStore::setTimeoutMs(50);
        if (platform::unprotectText(platform::protectText(QStringLiteral("pw"))) != QStringLiteral("pw"))
            fuzz::finding("the protected form does not open");
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    setUpKey();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (bytes.size() > kMaxProfileFileBytes) return 0;
    const ProfileReadResult read = DecodeProfile(platform::decode1252(bytes));
    if (read.records < 0 || read.records > 8) fuzz::finding("record count out of range");
    if (read.ok && read.records < 6) fuzz::finding("a file without its first six records read as whole");
    if (!read.ok && read.records == 8) fuzz::finding("all eight records read, yet not whole");

    // What was read, written again, reads back whole and writes the same bytes.
    const QString written = EncodeProfile(read.state);
    const ProfileReadResult again = DecodeProfile(written);
    if (!again.ok || again.records != 8) fuzz::finding("a written profile does not read back whole");
    if (EncodeProfile(again.state) != written) fuzz::finding("a written profile reads back different");
    // Through the code page and back, as the file carries it.
    if (platform::decode1252(platform::encode1252(written)) != written)
        fuzz::finding("a profile read from a file does not survive its own code page");

    // A password field from a file may be anything: it opens, or it is nothing.
    const std::optional<QString> password = platform::unprotectText(read.state.passwordField);
    if (password && !platform::isProtectedText(read.state.passwordField))
        fuzz::finding("a plain field opened as a protected one");
    return 0;
}
