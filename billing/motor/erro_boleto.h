// The one exception type of the boleto engine: a refusal with a Portuguese
// message the clerk can read (a bank missing, a barcode that cannot be made, a
// file that is not what it should be). Reading a return file adds the line and
// the position where it stopped.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <exception>

class ErroBoleto : public std::exception {
public:
    explicit ErroBoleto(QString mensagem);
    const QString& mensagem() const { return m_mensagem; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

// A return-file line that cannot be read: `linha` counts from 1 (the header is
// line 1) and `posicao` is the first byte of the field, from 1, as the bank's
// layout counts. The message reads "Linha 5, posição 153: <motivo>".
class ErroLeituraRetorno : public ErroBoleto {
public:
    ErroLeituraRetorno(int linha, int posicao, const QString& motivo);
    int linha() const { return m_linha; }
    int posicao() const { return m_posicao; }
    const QString& motivo() const { return m_motivo; }

private:
    int m_linha;
    int m_posicao;
    QString m_motivo;
};
