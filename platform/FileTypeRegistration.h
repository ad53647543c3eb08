// Making a file type and its verbs known to the desktop shell: the class registry on
// Windows, a shared-mime-info type and one .desktop file per verb on Linux.
#pragma once

#include <QString>
#include <memory>

namespace platform {

// One file type with one of its verbs, in the form the Windows class registry takes.
struct FileTypeVerb {
    QString title; // the type's description
    QString className; // the name of its class key
    QString extension; // with its leading dot
    QString command; // the verb's command line, "%1" where the file's path goes
    QString verb; // the verb's name in the file's menu
    QString icon; // Windows: file + "," + index; Linux: an icon name
};

class FileTypeRegistration {
public:
    virtual ~FileTypeRegistration() = default;
    // Creates or replaces the type's entries and the verb's; deletes nothing.
    // False when a part could not be written.
    virtual bool registerVerb(const FileTypeVerb &verb) = 0;
    // Once after the verbs: lets the desktop see what was written (its caches).
    virtual void publish() { }
};

// The freedesktop form, in the per-user folders ($XDG_DATA_HOME, $XDG_CONFIG_HOME):
//   mime/packages/<fileStem>.xml      the type mimeType for "*" + extension
//   applications/<fileStem>-<verb>.desktop   one per verb ("Start on map..." gives
//                                     "-start-on-map"), listed for the type in
//                                     mimeapps.list; the verb "open" is the default
//   icons/hicolor/scalable/mimetypes/<icon>.svg   iconSvg, only when no icon of that
//                                     name is installed anywhere
// Files are rewritten only when their contents change; publish() then runs
// update-mime-database and update-desktop-database when they are installed.
class DesktopFileTypes : public FileTypeRegistration {
public:
    DesktopFileTypes(QString mimeType, QString fileStem, QString appName, QString iconSvg = QString());

    bool registerVerb(const FileTypeVerb &verb) override;
    void publish() override;

    // The Exec value for a Windows-form command: split by the Windows rules, "%1"
    // becomes %f, a literal "%" becomes "%%", the program and every argument with a
    // reserved character are quoted as the Desktop Entry rules ask, then escaped as
    // a key-file string.
    static QString desktopExec(const QString &windowsCommand);
    // "<fileStem>-<verb in lower case, runs of other characters as one "-">.desktop".
    static QString desktopFileName(const QString &fileStem, const QString &verb);

    // True when publish() has something to tell the desktop.
    bool changed() const { return changed_; }

private:
    bool writeMimePackage(const FileTypeVerb &verb);
    bool writeDesktopFile(const FileTypeVerb &verb, const QString &fileName);
    bool addToMimeApps(const QString &fileName, bool isDefault);
    bool writeIconIfMissing(const QString &iconName);
    // Writes bytes to path unless it already holds exactly them.
    bool writeIfDifferent(const QString &path, const QByteArray &bytes);

    QString mimeType_;
    QString fileStem_;
    QString appName_;
    QString iconSvg_;
    bool changed_ = false;
};

#ifdef Q_OS_WIN
// The four class-registry entries per verb, under HKEY_CURRENT_USER\Software\Classes
// (the per-user part of the classes root, writable without administrator rights).
class ClassRegistryFileTypes : public FileTypeRegistration {
public:
    bool registerVerb(const FileTypeVerb &verb) override;
    void publish() override;
};
#endif

// The registration this system uses; the Linux names are for the freedesktop form.
std::unique_ptr<FileTypeRegistration> systemFileTypes(
    const QString &mimeType, const QString &fileStem, const QString &appName, const QString &iconSvg);

} // namespace platform
