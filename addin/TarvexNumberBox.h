// A text box with a spin bar beside it that holds a number between Min and Max.
#pragma once

#include <QFont>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QScrollBar;

class TarvexNumberBox : public QWidget {
    Q_OBJECT

public:
    explicit TarvexNumberBox(QWidget *parent = nullptr);

    // Appearance fields: kept and returned as set, applied to nothing. The setters
    // are capitalised so that they do not hide QWidget's own setEnabled and setFont.
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 colour);
    quint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(quint32 colour);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    QFont Font() const { return m_font; }
    void SetFont(const QFont &font);
    int16_t BackStyle() const { return m_backStyle; }
    void SetBackStyle(int16_t style);
    int16_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int16_t style);
    void Refresh() { }
    // The bottom and the top end of the spin bar.
    int16_t Min() const { return m_min; }
    void SetMin(int16_t value);
    int16_t Max() const { return m_max; }
    void SetMax(int16_t value);
    QString Value() const;
    void SetValue(const QString &text);

    // The host's saved layout: values equal to their defaults are left out.
    QVariantMap WriteProperties() const;
    void ReadProperties(const QVariantMap &bag);

    QLineEdit *textBox() const { return txtText; }
    QScrollBar *spinBar() const { return vsScroll; }
    // The spin bar's position as a value of the box (its top end is Max).
    int spinPosition() const;

signals:
    // Any property was written, so the host's layout needs saving.
    void PropertyChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChanged();
    void textLeft();
    void scrolled(int position);
    void applyValue(const QString &text);
    void applyRange();
    // Moves the spin bar without echoing the position back into the text.
    void placeSpin(double number);
    QFont ambientFont() const;

    QLineEdit *txtText;
    QScrollBar *vsScroll;
    quint32 m_backColor = 0;
    quint32 m_foreColor = 0;
    bool m_enabled = false;
    QFont m_font;
    int16_t m_backStyle = 0;
    int16_t m_borderStyle = 0;
    int16_t m_min = 32767;
    int16_t m_max = 0;
    bool m_placing = false;
};
