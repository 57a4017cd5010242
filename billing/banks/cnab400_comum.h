// What the banks' CNAB 400 files share: the remittance loop (header, each
// title checked then written, trailer) and, for the return, the header's
// checks, the title every detail starts from and the walk over the details.
// Each bank keeps its own records, checks and positions.
#pragma once

#include "billing/motor/cnab.h"
#include "billing/motor/mensagens_banco.h"

#include <functional>

namespace bancos {

// Runs of fields the banks' CNAB 400 remittances share byte for byte, declared
// once and joined into each bank's records (cnab::juntar).
using Campo400 = cnab::Campo<cnab::ContextoRemessa>;
// Header 1-26: "01REMESSA01", then "COBRANCA" blank-filled to 15.
inline constexpr auto InicioCabecalhoRemessa400 =
    cnab::trecho(Campo400::literal(1, 11, "01REMESSA01"), Campo400::literal(12, 15, "COBRANCA       "));
// 395-400: the line's number in the file, closing every record.
inline constexpr auto SequenciaRemessa400 = cnab::trecho(Campo400::num(395, 6, cnab::Sequencia));
// The trailer of most banks: "9", blanks, the line's number.
inline constexpr auto TrailerRemessa400 =
    cnab::juntar<400>(cnab::trecho(Campo400::literal(1, 1, "9"), Campo400::brancos(2, 393)), SequenciaRemessa400);

// Writes the remittance of remessa.Titulos: `cabecalho` (with the first
// title), then for each title `conferir(titulo)` (the bank's refusals, which
// throw) and `detalhe`, then `trailer` (with the first title). An empty list
// is refused ("Não há títulos para gerar remessa") before `linhas` is touched.
template <class Cabecalho, class Detalhe, class Trailer, class Conferir>
void EscreverRemessa400(const TRemessa& remessa, const TBancoBase& banco, QStringList& linhas,
                        const Cabecalho& cabecalho, const Detalhe& detalhe, const Trailer& trailer, Conferir&& conferir)
{
    const TTituloList& titulos = remessa.Titulos;
    if (titulos.isEmpty())
        throw mensagens::semTitulosParaRemessa();
    cnab::SaidaRemessa saida(remessa, banco, linhas);
    saida.escrever(cabecalho, titulos.Titulo(0));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TTitulo& t = titulos.Titulo(i);
        conferir(t);
        saida.escrever(detalhe, t, i);
    }
    saida.escrever(trailer, titulos.Titulo(0));
}

// The header of a CNAB 400 return, its size already checked: it must hold
// "02RETORNO01COBRANCA" from position 1 (else "<file> não é um arquivo de
// retorno de cobrança" followed by `complemento`) and the bank's code at 77-79
// (else "Este não é um retorno de cobrança do banco <code> - <name>").
void ConferirCabecalhoRetorno400(const TRemessa& remessa, const cnab::Linha& header, const TBancoBase& banco,
                                 const QString& complemento = {});

// The title each detail of the return starts from: the bank `codigo` and the
// beneficiary's name of the header (47-76, trimmed).
TTitulo TituloBaseRetorno400(const cnab::Linha& header, const QString& codigo);

// A field of two-digit codes (a detail's reasons): each code is a number or
// blanks; anything else refuses the line at that code.
void ConferirCodigosDoisDigitos(const cnab::Linha& linha, int inicio, int largura);

// An occurrence or reason code of a detail: blanks are "no code" (-1);
// anything else must be a whole number, or the line is refused at the field.
int CodigoLido(const cnab::Lido& v);

// Hands `f` each detail of a CNAB 400 return: the lines between the header
// and the last line that hold "1" at position 1.
void PercorrerDetalhes400(const QStringList& linhas, const std::function<void(const cnab::Linha&)>& f);

} // namespace bancos
