// Times ReplaceText on one-megabyte texts with 100,000 replacements and prints the figures.
#include "shared/TextFunctions.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kTextSize = 1000000;
constexpr int kReplacements = 100000;

// The text is made of units; every unit holds one occurrence of find.
QString repeatToSize(const QString &unit)
{
    QString text;
    text.reserve(kTextSize + unit.size());
    const qsizetype filler = kTextSize / kReplacements - unit.size();
    const QString block = QString(filler > 0 ? filler : 0, QLatin1Char('x')) + unit;
    for (int i = 0; i < kReplacements; ++i)
        text += block;
    return text;
}

void run(const char *name, const QString &text, const QString &find, const QString &replacement)
{
    QElapsedTimer timer;
    timer.start();
    const QString result = ReplaceText(text, find, replacement);
    const qint64 ns = timer.nsecsElapsed();
    std::printf("%-44s %8lld chars -> %8lld chars  %9.2f ms\n", name, static_cast<long long>(text.size()),
        static_cast<long long>(result.size()), double(ns) / 1e6);
}

} // namespace

int main()
{
    run("100,000 x double blank -> blank", repeatToSize(u"  "_s), u"  "_s, u" "_s);
    run("100,000 x \"Q\" -> \"rst\" (grows)", repeatToSize(u"Q"_s), u"q"_s, u"rst"_s);
    // Each replacement forms the next occurrence at its junction.
    run("600,000 x \"ab\" -> \"b\" (aaaaaAB units)", repeatToSize(u"aaaaaAB"_s), u"ab"_s, u"b"_s);
    run("500,000 x \"%%\" -> \"%\" (runs of six)", repeatToSize(u"%%%%%%"_s), u"%%"_s, u"%"_s);
    // A long find over a text of near misses: each restart scans back over the junction only.
    const QString longFind = QString(40, QLatin1Char('a')) + u"b"_s;
    QString nearMisses;
    nearMisses.reserve(kTextSize);
    while (nearMisses.size() < kTextSize)
        nearMisses += QString(39, QLatin1Char('a')) + u"b"_s + QString(40, QLatin1Char('a')) + u"b"_s;
    run("41-char find over near misses", nearMisses, longFind, u"c"_s);
    return 0;
}
