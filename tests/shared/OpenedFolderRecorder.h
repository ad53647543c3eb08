// Stands in for the desktop's opener and notes the folder each request was made in.
#pragma once

#include <QDir>
#include <QObject>
#include <QStringList>
#include <QUrl>

class OpenedFolderRecorder : public QObject {
    Q_OBJECT
public:
    QStringList folders;
public slots:
    void open(const QUrl &) { folders.append(QDir::currentPath()); }
};
