// The values the fixed-width records move: registro::Valor (what a field's
// getter gives the writer), registro::Lido (a field read from a line) and
// registro::Linha (one numbered line of a file being read). Part of
// registro_fixo.h.
#pragma once

#include "platform/text/currency.h"
#include "platform/text/registro_erro.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <concepts>
#include <cstdint>

namespace registro {

// How a field is written and read. Positions count from 1, as in the layouts.
enum class Formato : std::uint8_t {
    N,         // FormatarCampoEm right-aligned, "0" fill: text or whole number
    NEsquerda, // "N left": left-aligned, "0" fill
    A,         // FormatarCampoEm left-aligned, blank fill
    ADireita,  // "A right": right-aligned, blank fill
    Literal,   // a fixed text, written unchanged (its width is its length)
    Texto,     // a text from the getter written unchanged, cut or blank-filled on
               //   the right (codes the layouts call literal but vary per line)
    DDMMAA,    // dates: a null date is written as zeros, and zeros or blanks
    DDMMAAAA,  //   read back as "no date"
    AAAAMMDD,
    HHMMSS,   // time of day
    Centavos, // amount x 100 in whole cents (half away from zero), zero-filled;
              //   a negative amount or one that does not fit is refused
};

// A value for the writer: text, whole number, date, time, date and time, or amount.
class Valor {
public:
    enum class Tipo : std::uint8_t { Vazio, Texto, Inteiro, Data, Hora, DataHora, Dinheiro };

    Valor() = default;
    Valor(const QString& s) : m_tipo(Tipo::Texto), m_texto(s) {}
    Valor(QString&& s) : m_tipo(Tipo::Texto), m_texto(std::move(s)) {}
    Valor(const char* s) : m_tipo(Tipo::Texto), m_texto(QString::fromUtf8(s)) {}
    Valor(const char16_t* s) : m_tipo(Tipo::Texto), m_texto(QString::fromUtf16(s)) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Valor(I n) : m_tipo(Tipo::Inteiro), m_inteiro(static_cast<qint64>(n)) {}
    Valor(const QDate& d) : m_tipo(Tipo::Data), m_data(d) {}
    Valor(const QTime& t) : m_tipo(Tipo::Hora), m_hora(t) {}
    Valor(const QDateTime& dt) : m_tipo(Tipo::DataHora), m_data(dt.date()), m_hora(dt.time()) {}
    Valor(Currency v) : m_tipo(Tipo::Dinheiro), m_dinheiro(v) {}

    Tipo tipo() const { return m_tipo; }
    const QString& texto() const { return m_texto; }
    qint64 inteiro() const { return m_inteiro; }
    const QDate& data() const { return m_data; }
    const QTime& hora() const { return m_hora; }
    Currency dinheiro() const { return m_dinheiro; }

private:
    Tipo m_tipo = Tipo::Vazio;
    QString m_texto;
    qint64 m_inteiro = 0;
    QDate m_data;
    QTime m_hora;
    Currency m_dinheiro;
};

// The fixed-width text field of the files banks and the tax authority read:
// upper case, trimmed, every character outside the 94 allowed (blank, digits,
// ASCII letters and 31 signs) folded ("Á" to "A", "Ç" to "C" ...) or blanked,
// then aligned to `largura` and written into `destino` (exactly `largura`
// characters): left-aligned keeps the first characters and fills on the right,
// right-aligned keeps the last ones and fills on the left. The fill must be a
// digit or an ASCII letter, any other becomes a blank.
void FormatarCampoEm(QChar* destino, QStringView texto, int largura, bool esquerda, QChar preenchimento);

// Two-digit years: Pivo69 reads 70-99 as 19xx and 00-69 as 20xx; Sempre2000
// reads every year as 20xx.
enum class SeculoAno : std::uint8_t { Pivo69, Sempre2000 };

// A field of a line being read. Every reading that fails throws ErroLeitura
// with the line number and the field's first position.
class Lido {
public:
    Lido(QStringView bruto, Formato formato, int linha, int inicio)
        : m_bruto(bruto), m_formato(formato), m_linha(linha), m_inicio(inicio)
    {}

    QStringView bruto() const { return m_bruto; }
    QString texto() const { return m_bruto.toString(); } // as it stands
    QString aparado() const { return m_bruto.trimmed().toString(); }
    bool emBranco() const; // only blanks
    bool vazio() const;    // only blanks and zeros
    // Trimmed digits as a number; blanks or any other character: refused.
    qint64 inteiro() const;
    // Whole cents as an amount (the last two digits are the cents).
    Currency valor() const;
    // As valor(), but a field of blanks is 0.
    Currency valorOuZero() const;
    // The date in the field's format; zeros or blanks give a null date (no date).
    QDate data(SeculoAno seculo = SeculoAno::Pivo69) const;
    // HHMMSS; zeros or blanks give a null time.
    QTime hora() const;

    int linha() const { return m_linha; }
    int inicio() const { return m_inicio; }
    // Refuses the line at this field with the reason given.
    [[noreturn]] void recusar(const QString& motivo) const;

private:
    QStringView m_bruto;
    Formato m_formato;
    int m_linha;
    int m_inicio;
};

// One line of a file being read, with its number (from 1).
class Linha {
public:
    Linha(QStringView texto, int numero) : m_texto(texto), m_numero(numero) {}
    // Line `indice` (from 0) of the lines a reader receives.
    Linha(const QStringList& linhas, qsizetype indice) : m_texto(linhas.at(indice)), m_numero(int(indice) + 1) {}

    QStringView texto() const { return m_texto; }
    int numero() const { return m_numero; }
    qsizetype tamanho() const { return m_texto.size(); }
    // The characters at positions inicio .. inicio + largura - 1; a line too
    // short for them is refused (ErroLeitura).
    QStringView trecho(int inicio, int largura) const;
    // The character at a position, or a null QChar past the end.
    QChar em(int posicao) const;
    // True when the line holds `esperado` from `inicio` on.
    bool contem(int inicio, QStringView esperado) const;
    Lido campo(int inicio, int largura, Formato formato = Formato::A) const;

private:
    QStringView m_texto;
    int m_numero;
};

} // namespace registro
