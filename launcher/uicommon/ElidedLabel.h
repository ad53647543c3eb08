// A one-line label for outside text of any length: cut to its width with an
// ellipsis, the whole text in its tooltip, and never wider than its layout gives it.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();

    QString full_;
};
