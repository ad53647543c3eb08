// Stands in for the desktop's opener: QDesktopServices hands it the URLs.
#pragma once

#include <QDir>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
    // The current folder at each call: what a program the opener starts would inherit.
    QStringList folders;
public slots:
    void open(const QUrl &url)
    {
        urls.append(url);
        folders.append(QDir::currentPath());
    }
};
