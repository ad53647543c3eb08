// The profile files' registration with the desktop shell: opening a ".tvp" starts
// the launcher with it, and its menu can start the game with it at once.
#pragma once

#include <QString>
#include <memory>

class QThread;

namespace platform {
class FileTypeRegistration;
}

// The freedesktop names of the profile type. The install helper ships files of the
// same names system-wide, so a per-user registration replaces them instead of
// adding a second entry.
inline const QString kProfileMimeType = QStringLiteral("application/x-tarvex-profile");
inline const QString kProfileFileStem = QStringLiteral("tarvex-profile");
inline const QString kProfileIconName = QStringLiteral("application-x-tarvex-profile");

// ".tvp" with the verbs "open", "Start" and "Start on map..." for the running
// executable. Called at every start-up that shows the window; failures are ignored.
void RegisterProfileAssociation();
// The same for executable (its full path), through writer, which is then published.
void RegisterProfileAssociation(platform::FileTypeRegistration &writer, const QString &executable);

// RegisterProfileAssociation() on a thread of its own, started at construction:
// it is file work (and, when something changed, the desktop's database tools),
// which start-up lets run while the window comes up. wait() and the destructor
// return once it is done.
class BackgroundProfileAssociation {
public:
    BackgroundProfileAssociation();
    ~BackgroundProfileAssociation();
    BackgroundProfileAssociation(const BackgroundProfileAssociation &) = delete;
    BackgroundProfileAssociation &operator=(const BackgroundProfileAssociation &) = delete;
    void wait();

private:
    std::unique_ptr<QThread> thread_;
};

// The executable quoted by the Windows rules, then " /use:" + the file in quotes + switches.
QString ProfileVerbCommand(const QString &executable, const QString &switches = QString());
// The profile type's icon, drawn for desktops that have none installed.
QString ProfileIconSvg();
