// An example bank, code "900", built the way the real bank classes are built:
// hooks for the nosso número's digit, the free field and the slip texts, and a
// CNAB 400 remittance and return described as record tables. The engine's tests
// and benchmark register it with RegistroTemporarioBanco; bank implementers can
// read it as a template. Header-only so the benchmark can use it too.
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/tabelas_febraban.h"

namespace exemplo {

using C = cnab::Campo<cnab::ContextoRemessa>;
using R = cnab::Campo<TTitulo>;

inline QString tipoInscricao(TTipoInscricao t)
{
    return t == tiPessoaFisica     ? QStringLiteral("01")
           : t == tiPessoaJuridica ? QStringLiteral("02")
                                   : QStringLiteral("03");
}

// Remittance, CNAB 400.
constexpr auto Header = cnab::registro<400>(
    C::literal(1, 11, "01REMESSA01"), C::alfa(12, 15, [](const cnab::ContextoRemessa&) { return "COBRANCA"; }),
    C::num(27, 4, [](const cnab::ContextoRemessa& c) { return c.conta().CodigoAgencia; }),
    C::num(31, 8, [](const cnab::ContextoRemessa& c) { return c.conta().NumeroConta; }), C::brancos(39, 8),
    C::alfa(47, 30, [](const cnab::ContextoRemessa& c) { return c.cedente().Nome; }), C::num(77, 3, cnab::CodigoBanco),
    C::alfa(80, 15, cnab::NomeBanco), C::ddmmaa(95, 6, cnab::DataArquivo), C::hhmmss(101, 6, cnab::DataArquivo),
    C::num(107, 7, cnab::NumeroArquivo), C::brancos(114, 281), C::num(395, 6, cnab::Sequencia));

constexpr auto Detalhe = cnab::registro<400>(
    C::literal(1, 1, "1"),
    C::texto(2, 2, [](const cnab::ContextoRemessa& c) { return tipoInscricao(c.cedente().TipoInscricao); }),
    C::num(4, 14, [](const cnab::ContextoRemessa& c) { return c.cedente().NumeroCPFCGC; }),
    C::num(18, 4, [](const cnab::ContextoRemessa& c) { return c.conta().CodigoAgencia; }),
    C::num(22, 8, [](const cnab::ContextoRemessa& c) { return c.conta().NumeroConta; }),
    C::alfa(30, 25, [](const cnab::ContextoRemessa& c) { return c.titulo.SeuNumero; }),
    C::num(55, 11, [](const cnab::ContextoRemessa& c) { return c.titulo.NossoNumero; }),
    C::num(66, 2, [](const cnab::ContextoRemessa& c) { return c.titulo.Carteira; }),
    C::texto(68, 2,
             [](const cnab::ContextoRemessa& c) { return *febraban::CodigoMovimentoCnab240(c.titulo.TipoOcorrencia); }),
    C::alfa(70, 10, [](const cnab::ContextoRemessa& c) { return c.titulo.NumeroDocumento; }),
    C::ddmmaa(80, 6, [](const cnab::ContextoRemessa& c) { return c.titulo.DataVencimento; }),
    C::centavos(86, 13, [](const cnab::ContextoRemessa& c) { return c.titulo.ValorDocumento; }),
    C::texto(99, 2,
             [](const cnab::ContextoRemessa& c) { return febraban::CodigoEspecieCnab240(c.titulo.EspecieDocumento); }),
    C::literal(101, 1, "N"), C::ddmmaaaa(102, 8, [](const cnab::ContextoRemessa& c) { return c.titulo.DataDocumento; }),
    C::centavos(110, 13, [](const cnab::ContextoRemessa& c) { return c.titulo.ValorMoraJuros; }),
    C::ddmmaa(123, 6, [](const cnab::ContextoRemessa& c) { return c.titulo.DataDesconto; }),
    C::centavos(129, 13, [](const cnab::ContextoRemessa& c) { return c.titulo.ValorDesconto; }),
    C::texto(142, 2, [](const cnab::ContextoRemessa& c) { return tipoInscricao(c.sacado().TipoInscricao); }),
    C::num(144, 14, [](const cnab::ContextoRemessa& c) { return c.sacado().NumeroCPFCGC; }),
    C::alfa(158, 40, [](const cnab::ContextoRemessa& c) { return c.sacado().Nome; }),
    C::alfa(198, 40,
            [](const cnab::ContextoRemessa& c) {
                const TEndereco& e = c.sacado().Endereco;
                return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
            }),
    C::alfa(238, 12, [](const cnab::ContextoRemessa& c) { return c.sacado().Endereco.Bairro; }),
    C::numEsq(250, 8, [](const cnab::ContextoRemessa& c) { return c.sacado().Endereco.CEP; }),
    C::alfa(258, 15, [](const cnab::ContextoRemessa& c) { return c.sacado().Endereco.Cidade; }),
    C::alfaDir(273, 2, [](const cnab::ContextoRemessa& c) { return c.sacado().Endereco.Estado; }), C::brancos(275, 120),
    C::num(395, 6, cnab::Sequencia));

constexpr auto Trailer = cnab::registro<400>(C::literal(1, 1, "9"), C::num(2, 6, cnab::QuantidadeTitulos),
                                             C::brancos(8, 387), C::num(395, 6, cnab::Sequencia));

// Return, CNAB 400: the fields the reader takes from a detail. Each field also
// has a getter, so a test can write a detail from a title and read it back.
inline TTipoOcorrencia tipoOcorrencia(const QString& codigo)
{
    if (codigo == u"02")
        return toRetornoRegistroConfirmado;
    if (codigo == u"06")
        return toRetornoLiquidado;
    if (codigo == u"09")
        return toRetornoBaixado;
    return toRetornoOutrasOcorrencias;
}

constexpr auto DetalheRetorno =
    cnab::leitura<400>(R::alfa(1, 1, [](const TTitulo&) { return "1"; }),
                       R::alfa(
                           63, 11, [](const TTitulo& t) { return t.NossoNumero; },
                           [](TTitulo& t, const cnab::Lido& v) { t.NossoNumero = v.texto(); }),
                       R::alfa(
                           74, 25, [](const TTitulo& t) { return t.SeuNumero; },
                           [](TTitulo& t, const cnab::Lido& v) { t.SeuNumero = v.aparado(); }),
                       R::alfa(
                           109, 2, [](const TTitulo& t) { return t.OcorrenciaOriginal; },
                           [](TTitulo& t, const cnab::Lido& v) {
                               t.OcorrenciaOriginal = v.texto();
                               t.TipoOcorrencia = tipoOcorrencia(t.OcorrenciaOriginal);
                           }),
                       R::ddmmaa(
                           111, 6, [](const TTitulo& t) { return t.DataOcorrencia; },
                           [](TTitulo& t, const cnab::Lido& v) { t.DataOcorrencia = v.data(); }),
                       R::ddmmaa(
                           147, 6, [](const TTitulo& t) { return t.DataVencimento; },
                           [](TTitulo& t, const cnab::Lido& v) { t.DataVencimento = v.data(); }),
                       R::centavos(
                           153, 13, [](const TTitulo& t) { return t.ValorDocumento; },
                           [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valor(); }),
                       R::centavos(
                           254, 13, [](const TTitulo& t) { return t.ValorRecebido; },
                           [](TTitulo& t, const cnab::Lido& v) { t.ValorRecebido = v.valor(); }),
                       R::ddmmaa(
                           296, 6, [](const TTitulo& t) { return t.DataCredito; },
                           [](TTitulo& t, const cnab::Lido& v) { t.DataCredito = v.data(); }));

} // namespace exemplo

class TBancoExemplo : public TBancoBase {
public:
    TBancoExemplo() : TBancoBase(QStringLiteral("900")) {}

    QString GetNomeBanco() const override { return QStringLiteral("BANCO EXEMPLO"); }
    std::uint8_t GetImagem() const override { return 3; }

    QString CalcularDigitoNossoNumero(const TTitulo& t) const override
    {
        return Modulo11(CampoN(t.Carteira, 2) + CampoN(t.NossoNumero, 11), 9);
    }

    // carteira (2), nosso número (11), agency (4), account (8): formatted
    // straight into the barcode's free field (widths that do not add up to
    // 25 do not compile).
    void MontarCampoLivre(const TTitulo& t, TCampoLivre& campo) const override
    {
        using namespace cnab::blocos;
        const TContaBancaria& c = t.Cedente.ContaBancaria;
        EscreverFormatados(campo, NumEm<2>(t.Carteira), NumEm<11>(t.NossoNumero), NumEm<4>(c.CodigoAgencia),
                           NumEm<8>(c.NumeroConta));
    }

    void FormatarBoleto(TTitulo& t, QString& agenciaCodigo, QString& nossoNumero, QString& carteira,
                        QString& especie) const override
    {
        const TContaBancaria& c = t.Cedente.ContaBancaria;
        agenciaCodigo = CampoN(c.CodigoAgencia, 4) + u'/' + CampoN(c.NumeroConta, 8);
        nossoNumero = CampoN(t.Carteira, 2) + u'/' + CampoN(t.NossoNumero, 11) + u'-' + CalcularDigitoNossoNumero(t);
        carteira = CampoN(t.Carteira, 2);
        especie = febraban::SiglaEspecieDocumento(t.EspecieDocumento);
    }

    bool GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const override
    {
        if (remessa.LayoutArquivo != laCNAB400)
            return false;
        cnab::SaidaRemessa saida(remessa, *this, linhas);
        const TTituloList& titulos = remessa.Titulos;
        saida.escrever(exemplo::Header, titulos.Titulo(0));
        for (int i = 0; i < titulos.Count(); ++i) {
            const TTitulo& t = titulos.Titulo(i);
            ConferirTituloDoBanco400(t);
            if (!febraban::CodigoMovimentoCnab240(t.TipoOcorrencia))
                throw mensagens::ocorrenciaInvalida(t);
            saida.escrever(exemplo::Detalhe, t, i);
        }
        saida.escrever(exemplo::Trailer, titulos.Titulo(0));
        return true;
    }

    bool LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const override
    {
        remessa.Titulos.Clear();
        if (linhas.isEmpty())
            throw mensagens::retornoVazio();
        const cnab::Linha header(linhas, 0);
        if (header.tamanho() != 400)
            throw mensagens::tamanhoRegistroInvalido(header.tamanho());
        remessa.LayoutArquivo = laCNAB400;
        if (header.trecho(77, 3) != Codigo())
            throw mensagens::naoEhRetornoDoBanco(Codigo(), GetNomeBanco());
        remessa.DataArquivo = QDateTime(header.campo(95, 6, cnab::Formato::DDMMAA).data(), QTime(0, 0));
        remessa.NumeroArquivo = int(header.campo(107, 7, cnab::Formato::N).inteiro());

        TTitulo base;
        base.Cedente.ContaBancaria.Banco.setCodigo(Codigo());
        base.Cedente.Nome = header.campo(47, 30).aparado();
        for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
            const cnab::Linha linha(linhas, i);
            if (linha.em(1) != u'1')
                continue;
            // A title starts from the header's data and is read in place; a line
            // that cannot be read refuses the file, and the engine drops its titles.
            cnab::Ler(exemplo::DetalheRetorno, linha, remessa.Titulos.AdicionarCopia(base));
        }
        return true;
    }
};
