// The fixed-width record toolkit (platform/text/registro_fixo.h) as every bank
// uses it for its CNAB 240 and CNAB 400 files. A record is a constexpr table of
// fields, each with its explicit first position, width and format, and a getter
// (for writing) and/or a setter (for reading) written as captureless lambdas:
//
//     using C = cnab::Campo<cnab::ContextoRemessa>;
//     constexpr auto Header = cnab::registro<400>(
//         C::literal(1, 11, "01REMESSA01"),
//         C::alfa(12, 15, [](const cnab::ContextoRemessa&) { return "COBRANCA"; }),
//         C::num(27, 4, [](const cnab::ContextoRemessa& c) { return c.conta().CodigoAgencia; }),
//         C::brancos(31, 46),
//         C::num(77, 3, cnab::CodigoBanco),
//         C::ddmmaa(80, 6, cnab::DataArquivo),
//         C::brancos(86, 309),
//         C::num(395, 6, cnab::Sequencia));
//     QString linha = cnab::Escrever(Header, contexto);
//
// cnab::registro<240|400> is evaluated by the compiler: a length other than 240
// or 400, fields out of order, overlapping, leaving a gap or not ending exactly
// at the line's last position, a literal of the wrong width, a date of the wrong
// width or a getter whose type does not suit the format do not compile. cnab::leitura<...> builds a table for
// reading, whose fields are in order and inside the line but may leave gaps.
//
// Reading: a table over the type being filled (usually TTitulo), with setters
// that take the field read (cnab::Lido) and say how to read it:
//
//     using R = cnab::Campo<TTitulo>;
//     constexpr auto Detalhe = cnab::leitura<400>(
//         R::alfa(63, 8, [](TTitulo& t, const cnab::Lido& v) { t.NossoNumero = v.texto(); }),
//         R::ddmmaa(111, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataOcorrencia = v.data(); }),
//         R::centavos(153, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valor(); }));
//     cnab::Ler(Detalhe, cnab::Linha(linhas, i), titulo);
//
// A field that cannot be read refuses the line with its number and position.
// One field may carry both a getter and a setter; then a record written with
// Escrever reads back with Ler (the engine's tests do so).
#pragma once

#include "boleto/motor/cnab_registro.h"
#include "boleto/motor/cnab_contexto.h"
#include "boleto/motor/cnab_valor.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace cnab {

// The details of a CNAB 240 return: the lines from the third to the third-last
// (header, batch header, batch trailer and file trailer are not details). Each
// segment T ("T" at position 14) is handed to `f` with the segment U that
// follows it ("U" at position 14 of the next line), or with nullptr; any other
// line (another segment, a second batch's header or trailer) is passed over.
void PercorrerSegmentosTU(const LinhasRetorno& linhas, const std::function<void(const Linha& t, const Linha* u)>& f);

using registro::LinhaFixa;

} // namespace cnab
