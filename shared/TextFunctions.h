// Text tests, cutting and replacing, shared by the launcher and the add-in.
#pragma once

#include <QChar>
#include <QString>

// The pattern test: "*" any run, "?" one character, "#" one digit, "[...]" one
// listed character ("[a-z]" a range, "[!...]" none of them); case-sensitive.
bool Like(const QString &text, const QString &pattern);

bool ContainsText(const QString &text, const QString &part);
bool ValidFileName(const QString &name);
bool ValidMapName(const QString &name);
QString DropLastChars(const QString &text, int n);
QString DropFirstChars(const QString &text, int n);
QString FileNamePart(const QString &path);
QString TakeToken(QString &text, const QString &delimiter);
QString ValueAfterKey(const QString &key, const QString &text, bool ignoreCase,
                      const QString &defaultValue = QString(), QChar quote = QLatin1Char('"'));
QString ReplaceText(const QString &text, const QString &find, const QString &replacement);
