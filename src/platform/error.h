// The failure our platform layers throw: a number and a text in the program's language.
#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

class NumberedError : public std::runtime_error {
public:
    NumberedError(int number, const QString &text) : std::runtime_error(text.toStdString()), m_number(number), m_text(text) {}
    int number() const { return m_number; }
    QString text() const { return m_text; }

private:
    int m_number;
    QString m_text;
};

} // namespace platform
