// The seven fields of a map note in their groups.
#include "launcher/notes/ui/MapNoteFields.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds the widget that shows a map note in seven fields, in three groups, and moves a MapNote
// into and out of them. The constructor makes the fields once, editable or read-only; setNote then
// fills them all, note() reads them all back, and clear() is setNote with an empty note. The
// description is the one multi-line field and needs the most care: its line breaks are CR LF in
// the note but not in the editor, and its wrapping depends on the text.
QLineEdit *box(const QString &name, bool readOnly, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(readOnly);
    b->setMinimumWidth(260);
    return b;
}

// Qt lays out a line that has no place to break in a time that grows with the
// square of its length: a description that is one long run (1 MB pasted or read
// from a broken file) would hold the window for minutes.
bool hasUnbreakableRun(const QString &text)
{
    // A run of exactly 1000 characters still passes; the next one makes the answer true and ends
    // the scan. Blanks, tabs and line breaks all start the count again.
    constexpr qsizetype kLongestWord = 1000;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWord) return true;
    }
    return false;
}

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    // The buddy link ties the caption to its field, so that assistive tools can name a field that
    // has no title of its own.
    l->setBuddy(buddy);
    return l;
}

} // namespace

MapNoteFields::MapNoteFields(bool readOnly, QWidget *parent)
    : QWidget(parent)
{
    auto *fraMap = new QGroupBox(u"Map"_s, this);
    fraMap->setObjectName(u"fraMap"_s);
    txtMapName_ = box(u"txtMapName"_s, readOnly, fraMap);
    txtMapURL_ = box(u"txtMapURL"_s, readOnly, fraMap);
    txtMapSize_ = box(u"txtMapSize"_s, readOnly, fraMap);
    auto *mapForm = new QFormLayout(fraMap);
    mapForm->addRow(label(u"Name"_s, txtMapName_, fraMap), txtMapName_);
    mapForm->addRow(label(u"URL"_s, txtMapURL_, fraMap), txtMapURL_);
    mapForm->addRow(label(u"File Size"_s, txtMapSize_, fraMap), txtMapSize_);

    auto *fraAuthor = new QGroupBox(u"Author"_s, this);
    fraAuthor->setObjectName(u"fraAuthor"_s);
    txtAuthName_ = box(u"txtAuthName"_s, readOnly, fraAuthor);
    txtAuthContact_ = box(u"txtAuthContact"_s, readOnly, fraAuthor);
    txtAuthContact_->setToolTip(u"Enter the email address or website of the author"_s);
    auto *authorForm = new QFormLayout(fraAuthor);
    authorForm->addRow(label(u"Name"_s, txtAuthName_, fraAuthor), txtAuthName_);
    authorForm->addRow(label(u"Contact"_s, txtAuthContact_, fraAuthor), txtAuthContact_);

    auto *fraDesc = new QGroupBox(u"Description"_s, this);
    fraDesc->setObjectName(u"fraDesc"_s);
    txtDesc_ = new QPlainTextEdit(fraDesc);
    txtDesc_->setObjectName(u"txtDesc"_s);
    txtDesc_->setReadOnly(readOnly);
    txtDesc_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDesc_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the rating instead of entering a tab character, which keeps the tab order
    // set below working through this field.
    txtDesc_->setTabChangesFocus(true);
    txtDesc_->setMinimumHeight(110);
    txtRating_ = box(u"txtRating"_s, readOnly, fraDesc);
    auto *descLayout = new QVBoxLayout(fraDesc);
    // The stretch of 1, here and on the group in the outer layout, gives spare height to the
    // description; the single-line fields keep theirs.
    descLayout->addWidget(txtDesc_, 1);
    auto *ratingForm = new QFormLayout;
    ratingForm->addRow(label(u"Rating"_s, txtRating_, fraDesc), txtRating_);
    // The rating form was made without a parent; adding it here hands it to the group's layout.
    descLayout->addLayout(ratingForm);

    // The labels of the two forms line up.
    const int labelWidth = fontMetrics().horizontalAdvance(u"File Size"_s) + 8;
    // Each group has a form of its own, and separate forms do not share a column width. A common
    // minimum taken from the "File Size" caption makes the fields start at the same place.
    for (QFormLayout *form : { mapForm, authorForm, ratingForm }) {
        for (int row = 0; row < form->rowCount(); ++row) {
            // itemAt answers null for a row without a label, and an item may hold no widget, so
            // both are tested.
            if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole))
                if (QWidget *w = item->widget()) w->setMinimumWidth(labelWidth);
        }
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraMap);
    layout->addWidget(fraAuthor);
    layout->addWidget(fraDesc, 1);

    // Each call places the second field right after the first, so the calls have to run as a
    // chain, from the map name down to the rating.
    setTabOrder(txtMapName_, txtMapURL_);
    setTabOrder(txtMapURL_, txtMapSize_);
    setTabOrder(txtMapSize_, txtAuthName_);
    setTabOrder(txtAuthName_, txtAuthContact_);
    setTabOrder(txtAuthContact_, txtDesc_);
    setTabOrder(txtDesc_, txtRating_);
}

void MapNoteFields::setNote(const MapNote &note)
{
    txtMapName_->setText(note.MapName);
    txtMapURL_->setText(note.URL);
    txtMapSize_->setText(note.Size);
    txtAuthName_->setText(note.AuthName);
    txtAuthContact_->setText(note.AuthContact);
    QString desc = note.Desc;
    // The long-run test and the editor both get the text with single line feeds; note() restores
    // the CR LF pairs.
    desc.replace(u"\r\n"_s, u"\n"_s);
    // Set before the text, so that the first layout already uses it. It is chosen anew on each
    // call, so an ordinary note shown after one with an overlong run goes back to breaking between
    // words.
    txtDesc_->setWordWrapMode(hasUnbreakableRun(desc) ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    txtDesc_->setPlainText(desc);
    txtRating_->setText(note.Rating);
}

MapNote MapNoteFields::note() const
{
    MapNote n;
    n.MapName = txtMapName_->text();
    n.URL = txtMapURL_->text();
    n.Size = txtMapSize_->text();
    n.AuthName = txtAuthName_->text();
    n.AuthContact = txtAuthContact_->text();
    // The raw text keeps non-breaking blanks, which the plain text turns into blanks.
    n.Desc = txtDesc_->document()->toRawText();
    // The raw text separates paragraphs with U+2029 and marks line breaks inside a paragraph with
    // U+2028. Both become line feeds first.
    n.Desc.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    n.Desc.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // Has to come last, when each break is a single line feed: paragraphs "a" and "b" go from "a",
    // U+2029, "b" to "a\nb" and then "a\r\nb". A lone line feed in the note given to setNote
    // therefore comes back as CR LF.
    n.Desc.replace(u"\n"_s, u"\r\n"_s);
    n.Rating = txtRating_->text();
    return n;
}

void MapNoteFields::clear()
{
    // Going through setNote also puts the description back to wrapping at words.
    setNote(MapNote());
}
