// What a remittance record's getters read: the file, the bank writing it, the
// title of the line and the line's place in the file. The file's date, number
// and the bank code come from here, never from literals repeated per record.
// Part of cnab.h.
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/cnab_escrita.h"
#include "boleto/motor/cnab_registro.h"
#include "boleto/motor/remessa.h"

namespace cnab {

struct ContextoRemessa {
    const TRemessa& remessa;
    const TBancoBase& banco;
    const TTitulo& titulo; // the line's title; the first title for headers and trailers
    int indice = 0;        // the title's index in remessa.Titulos, from 0
    int sequencia = 1;     // this line's number in the file, from 1
    int quantidade = 0;    // titles in the file

    const TCedente& cedente() const { return titulo.Cedente; }
    const TContaBancaria& conta() const { return titulo.Cedente.ContaBancaria; }
    const TPessoa& sacado() const { return titulo.Sacado; }
};

// Getters most records share.
inline constexpr auto CodigoBanco = [](const ContextoRemessa& c) { return c.banco.Codigo(); };
inline constexpr auto NomeBanco = [](const ContextoRemessa& c) { return c.banco.GetNomeBanco(); };
inline constexpr auto DataArquivo = [](const ContextoRemessa& c) { return c.remessa.DataArquivo; };
inline constexpr auto NumeroArquivo = [](const ContextoRemessa& c) { return c.remessa.NumeroArquivo; };
inline constexpr auto Sequencia = [](const ContextoRemessa& c) { return c.sequencia; };
inline constexpr auto QuantidadeTitulos = [](const ContextoRemessa& c) { return c.quantidade; };

// Writes the lines of a remittance in order, numbering them: each record is
// written with `sequencia` = its line number. Clears `linhas` when created.
//
//     cnab::SaidaRemessa saida(remessa, *this, linhas);
//     saida.escrever(Header, remessa.Titulos.Titulo(0));
//     for (int i = 0; i < remessa.Titulos.Count(); ++i)
//         saida.escrever(Detalhe, remessa.Titulos.Titulo(i), i);
//     saida.escrever(Trailer, remessa.Titulos.Titulo(0));
class SaidaRemessa {
public:
    SaidaRemessa(const TRemessa& remessa, const TBancoBase& banco, cnab::LinhasRemessa linhas)
        : m_remessa(remessa), m_banco(banco), m_linhas(linhas)
    {
        m_linhas.clear();
        // A header, a detail per title and a trailer, at least.
        m_linhas.reserve(remessa.Titulos.Count() + 2);
    }

    // Each line is made in the same buffer and handed over from there: the
    // file writer copies it out, so no string is made per line.
    template <std::size_t N>
    void escrever(const Registro<ContextoRemessa, N>& registro, const TTitulo& titulo, int indice = 0)
    {
        const ContextoRemessa ctx{
            m_remessa, m_banco, titulo, indice, int(m_linhas.size()) + 1, m_remessa.Titulos.Count()};
        if (registro.tamanho > LinhaMaxima) {
            m_linhas.append(EscreverLinha(registro, ctx));
            return;
        }
        EscreverLinhaEm(m_linha, registro, ctx);
        m_linhas.append(QStringView(m_linha, registro.tamanho));
    }

    // Lines written so far.
    int linhas() const { return int(m_linhas.size()); }

private:
    const TRemessa& m_remessa;
    const TBancoBase& m_banco;
    cnab::LinhasRemessa m_linhas;
    static constexpr int LinhaMaxima = 400;
    QChar m_linha[LinhaMaxima];
};

} // namespace cnab
