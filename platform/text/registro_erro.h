// The refusals of the fixed-width record toolkit: a message the clerk can read
// (a value that does not fit its field, a line that is not what it should be).
// Reading a file adds the line and the position where it stopped. Writers built
// on the toolkit (the boleto engine, the tax files) throw the same types, so a
// caller catches one refusal whatever stopped the file.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <exception>

namespace registro {

class Erro : public std::exception {
public:
    explicit Erro(QString mensagem);
    const QString& mensagem() const { return m_mensagem; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

// A line that cannot be read: `linha` counts from 1 (the first line of the file
// is line 1) and `posicao` is the first byte of the field, from 1, as the
// layouts count. The message reads "Linha 5, posição 153: <motivo>".
class ErroLeitura : public Erro {
public:
    ErroLeitura(int linha, int posicao, const QString& motivo);
    int linha() const { return m_linha; }
    int posicao() const { return m_posicao; }
    const QString& motivo() const { return m_motivo; }

private:
    int m_linha;
    int m_posicao;
    QString m_motivo;
};

} // namespace registro
