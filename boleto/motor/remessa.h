// The remittance/return file object: it writes a remittance through the bank of
// its titles, reads a bank's return file after recognising its layout and bank,
// and prints a plain-text report of a file's titles.
#pragma once

#include "boleto/motor/titulo.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <iterator>
#include <memory>
#include <vector>

// The titles of one file, held as independent copies. Appending keeps the
// titles already in the list where they are (references to them stay valid).
// They are kept in blocks of many titles each, not one allocation per title:
// a return of 100,000 titles asks the heap for a few hundred blocks.
class TTituloList {
public:
    TTituloList() = default;
    ~TTituloList() { Clear(); }
    TTituloList(const TTituloList& outra);
    TTituloList& operator=(const TTituloList& outra);
    TTituloList(TTituloList&& outra) noexcept;
    TTituloList& operator=(TTituloList&& outra) noexcept;

    int Count() const { return int(m_quantidade); }
    bool isEmpty() const { return m_quantidade == 0; }
    // Index from 0; out of range: ErroBoleto "Índice da lista de títulos fora dos limites (%d)".
    TTitulo& Titulo(int indice);
    const TTitulo& Titulo(int indice) const;
    // Appends a copy of `titulo` (CopiarDe: its BoletoLayout stays the default)
    // and returns it, so that a bank reader can fill the new title in place.
    TTitulo& AdicionarCopia(const TTitulo& titulo);
    // Appends a title the caller built for the list.
    TTitulo& Adicionar(TTitulo&& titulo);
    void Clear();

    template <class Lista, class T>
    class Iterador {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TTitulo;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;
        Iterador(Lista* lista, std::size_t i) : m_lista(lista), m_i(i) {}
        T& operator*() const { return m_lista->em(m_i); }
        T* operator->() const { return &m_lista->em(m_i); }
        Iterador& operator++()
        {
            ++m_i;
            return *this;
        }
        Iterador operator++(int)
        {
            Iterador antes = *this;
            ++m_i;
            return antes;
        }
        bool operator==(const Iterador& o) const { return m_i == o.m_i; }

    private:
        Lista* m_lista;
        std::size_t m_i;
    };
    using iterator = Iterador<TTituloList, TTitulo>;
    using const_iterator = Iterador<const TTituloList, const TTitulo>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, m_quantidade}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_quantidade}; }

private:
    // Titles a block holds (about 90 KB a block).
    static constexpr std::size_t PorBloco = 64;
    struct Bloco;
    struct Liberar {
        void operator()(Bloco* b) const;
    };

    TTitulo& em(std::size_t i) const;
    // Room for one more title (a new block when the last is full).
    void* lugarNovo();

    std::vector<std::unique_ptr<Bloco, Liberar>> m_blocos;
    std::size_t m_quantidade = 0;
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
