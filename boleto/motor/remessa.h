// The remittance/return file object: it writes a remittance through the bank of
// its titles, reads a bank's return file after recognising its layout and bank,
// and prints a plain-text report of a file's titles.
#pragma once

#include "boleto/motor/titulo.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <deque>

// The titles of one file, held as independent copies. Appending keeps the
// titles already in the list where they are (references to them stay valid).
class TTituloList {
public:
    int Count() const { return int(m_itens.size()); }
    bool isEmpty() const { return m_itens.empty(); }
    // Index from 0; out of range: ErroBoleto "Índice da lista de títulos fora dos limites (%d)".
    TTitulo& Titulo(int indice);
    const TTitulo& Titulo(int indice) const;
    // Appends a copy of `titulo` (CopiarDe: its BoletoLayout stays the default)
    // and returns it, so that a bank reader can fill the new title in place.
    TTitulo& AdicionarCopia(const TTitulo& titulo);
    // Appends a title the caller built for the list.
    TTitulo& Adicionar(TTitulo&& titulo);
    void Clear() { m_itens.clear(); }

    auto begin() { return m_itens.begin(); }
    auto end() { return m_itens.end(); }
    auto begin() const { return m_itens.begin(); }
    auto end() const { return m_itens.end(); }

private:
    std::deque<TTitulo> m_itens;
};

class TRemessa {
public:
    QString NomeArquivo;   // full path of the file to write or read
    int NumeroArquivo = 0; // sequence number of the file
    QDateTime DataArquivo; // date (and time) of the file
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TTituloList Titulos;

    // Writes the remittance of Titulos to NomeArquivo through the bank of the
    // first title (its GerarRemessa). Returns the bank's answer: False writes
    // nothing. The lines go to the file as the bank makes them (never the whole
    // file in memory); the file is written whole or not at all (temporary file
    // renamed into place), Windows-1252, each line followed by CR LF, private to
    // its owner when new. Refuses an empty list, a missing bank class or
    // operation, and lines that are not all of one length, 240 or 400.
    bool GerarArquivoRemessa();

    // Reads the return file NomeArquivo into Titulos (cleared first). Accepts CR
    // LF, LF or CR line ends. Fewer than 3 lines: False. The first line decides
    // the layout (240: position 143 must be "2", bank at 1-3; 400: positions 1-19
    // "02RETORNO01COBRANCA", bank at 77-79; any other length: laOutro, refused)
    // and the bank class whose LerRetorno reads the lines. A line the bank cannot
    // read refuses the whole file (ErroLeituraRetorno with line and position) and
    // leaves Titulos empty; so does a file in which the bank found no title. A
    // file larger than any bank sends, or with a line longer than 400
    // characters, is refused before the bank reads it (cnab::LerArquivoRetorno).
    bool LerArquivoRetorno();

    // The text report of the file and its titles.
    QStringList MontarRelatorio() const;
};

// The occurrence line's text of the report ("O título foi liquidado" ...).
QString TextoTipoOcorrencia(TTipoOcorrencia tipo);
