#include "boleto/banks/banco275_356.h"

#include "boleto/banks/banco237_044.h"
#include "boleto/banks/cnab400_comum.h"
#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/tabelas_febraban.h"
#include "boleto/motor/titulo.h"

#include <cstdlib>

namespace bancoreal {

namespace {

constexpr febraban::LinhaMovimento Movimentos[] = {
    {toRemessaAlterarNumeroControle, "07"},
    {toRemessaConcederDesconto, "17"},
};

// The indicated and rural variants share their kind's code.
constexpr febraban::LinhaEspecie Especies[] = {
    {edDuplicataMercantilIndicacao, "01"}, {edDuplicataRural, "01"},
    {edNotaPromissoriaRural, "02"},        {edDuplicataServico, "08"},
    {edDuplicataServicoIndicacao, "08"},
};

} // namespace

std::optional<QString> CodigoMovimento(TTipoOcorrencia tipo)
{
    return febraban::MovimentoDaTabela(Movimentos, tipo);
}

QString CodigoEspecie(TEspecieDocumento especie)
{
    return febraban::EspecieDaTabela(Especies, especie);
}

QString DiasProtesto(const TTitulo& t)
{
    if (!t.DataProtesto.isValid())
        return QStringLiteral("00");
    if (!t.DataVencimento.isValid())
        throw ErroBoleto(QStringLiteral("O título (Nosso número: %1) tem data de protesto e não tem data de "
                                        "vencimento: o prazo de protesto não pode ser calculado.")
                             .arg(t.NossoNumero));
    const qint64 dias = std::llabs(t.DataVencimento.daysTo(t.DataProtesto));
    if (dias < 4)
        return QStringLiteral("00");
    if (dias > 99)
        throw ErroBoleto(QStringLiteral("O prazo de protesto do título (Nosso número: %1) é de %2 dias; o arquivo "
                                        "remessa aceita no máximo 99 dias.")
                             .arg(t.NossoNumero)
                             .arg(dias));
    return CampoN(QString::number(dias), 2);
}

QString Inscricao(TTipoInscricao tipo, const QString& numero, const QString& quem, const TTitulo& t)
{
    if (tipo == tiPessoaFisica) {
        bool digitos = numero.size() == 11;
        for (QChar c : numero)
            digitos = digitos && c >= u'0' && c <= u'9';
        if (!digitos)
            throw ErroBoleto(QStringLiteral("O CPF do %1 do título (Nosso número: %2) deve ter 11 dígitos: \"%3\".")
                                 .arg(quem, t.NossoNumero, numero));
        return numero.left(9) + QStringLiteral("000") + numero.mid(9, 2);
    }
    if (numero.trimmed().size() > 14)
        throw ErroBoleto(QStringLiteral("O CPF/CNPJ do %1 do título (Nosso número: %2) tem mais de 14 "
                                        "caracteres: \"%3\".")
                             .arg(quem, t.NossoNumero, numero));
    return CampoN(numero, 14);
}

} // namespace bancoreal

namespace {

using Ctx = cnab::ContextoRemessa;
using C = cnab::Campo<Ctx>;
using R = cnab::Campo<TTitulo>;

QString codigoInscricao(TTipoInscricao tipo)
{
    return bancos::CodigoInscricao(tipo, u"01", u"02", u"03");
}

TTipoInscricao tipoInscricao(QStringView codigo)
{
    return bancos::InscricaoLida(codigo, u"01", u"02");
}

const TRegrasReal& regras(const Ctx& c)
{
    return static_cast<const TRegrasReal&>(c.banco);
}

constexpr auto Header = cnab::registro<400>(
    C::literal(1, 1, "0"), C::alfa(2, 25, [](const Ctx&) { return "1REMESSA01COBRANCA"; }), C::literal(27, 1, "0"),
    C::num(28, 4, [](const Ctx& c) { return c.conta().CodigoAgencia; }), C::literal(32, 1, "0"),
    C::num(33, 7, [](const Ctx& c) { return c.conta().NumeroConta; }), C::brancos(40, 7),
    C::alfa(47, 30, [](const Ctx& c) { return c.cedente().Nome; }), C::num(77, 3, cnab::CodigoBanco),
    C::alfa(80, 15, cnab::NomeBanco), C::ddmmaa(95, 6, cnab::DataArquivo), C::literal(101, 8, "01600BPI"),
    C::brancos(109, 286), C::num(395, 6, cnab::Sequencia));

constexpr auto Detalhe = cnab::juntar<400>(
    cnab::trecho(C::literal(1, 1, "1"),
                 C::texto(2, 2, [](const Ctx& c) { return codigoInscricao(c.cedente().TipoInscricao); }),
                 C::texto(4, 14,
                          [](const Ctx& c) {
                              return bancoreal::Inscricao(c.cedente().TipoInscricao, c.cedente().NumeroCPFCGC,
                                                          QStringLiteral("cedente"), c.titulo);
                          }),
                 C::literal(18, 1, "0"), C::num(19, 4, [](const Ctx& c) { return c.conta().CodigoAgencia; }),
                 C::literal(23, 1, "0"), C::num(24, 7, [](const Ctx& c) { return c.conta().NumeroConta; }),
                 C::brancos(31, 7), C::alfa(38, 25, [](const Ctx& c) { return c.titulo.SeuNumero; }),
                 C::literal(63, 2, "00"), C::num(65, 7, [](const Ctx& c) { return c.titulo.NossoNumero; }),
                 C::literal(72, 4, "0000"), C::zeros(76, 13), C::brancos(89, 7), C::zeros(96, 9), C::brancos(105, 3),
                 C::num(108, 1, [](const Ctx& c) { return c.titulo.Carteira; }),
                 C::texto(109, 2, [](const Ctx& c) { return *bancoreal::CodigoMovimento(c.titulo.TipoOcorrencia); }),
                 C::texto(111, 10,
                          [](const Ctx& c) {
                              return regras(c).SeuNumeroNumerico() ? CampoN(c.titulo.SeuNumero, 10)
                                                                   : CampoA(c.titulo.SeuNumero, 10);
                          })),
    bancos::VencimentoValor400,
    cnab::trecho(C::num(140, 3, cnab::CodigoBanco), C::zeros(143, 5),
                 C::texto(148, 2, [](const Ctx& c) { return bancoreal::CodigoEspecie(c.titulo.EspecieDocumento); }),
                 C::texto(150, 1, [](const Ctx& c) { return c.titulo.AceiteDocumento == adSim ? "A" : "N"; }),
                 C::ddmmaa(151, 6, [](const Ctx& c) { return c.titulo.DataDocumento; }),
                 C::texto(157, 2, [](const Ctx& c) { return bancoreal::DiasProtesto(c.titulo); }), C::brancos(159, 2),
                 C::literal(161, 1, "0"), C::centavos(162, 12, [](const Ctx& c) { return c.titulo.ValorMoraJuros; }),
                 C::texto(174, 6,
                          [](const Ctx& c) {
                              const QDate& d = c.titulo.DataDesconto;
                              return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("999999");
                          })),
    bancos::DescontoIOFAbatimento400,
    cnab::trecho(C::texto(219, 2, [](const Ctx& c) { return codigoInscricao(c.sacado().TipoInscricao); }),
                 C::texto(221, 14,
                          [](const Ctx& c) {
                              return bancoreal::Inscricao(c.sacado().TipoInscricao, c.sacado().NumeroCPFCGC,
                                                          QStringLiteral("sacado"), c.titulo);
                          })),
    bancos::NomePagador400, bancos::EnderecoBairro400, bancos::CepCidadeUF400,
    cnab::trecho(C::brancos(352, 40), C::literal(392, 1, "0"), C::literal(393, 2, "07")), bancos::SequenciaRemessa400);

constexpr auto Trailer = cnab::registro<400>(C::literal(1, 1, "9"), C::num(2, 6, cnab::QuantidadeTitulos),
                                             C::centavos(8, 13,
                                                         [](const Ctx& c) {
                                                             // The sum of the amounts the details carry, cent by cent.
                                                             Currency total;
                                                             for (const TTitulo& t : c.remessa.Titulos)
                                                                 total += t.ValorDocumento.arredondadoCentavos();
                                                             return total;
                                                         }),
                                             C::brancos(21, 374), C::num(395, 6, cnab::Sequencia));

// The fields of a return detail. The nosso número is read where the remittance
// registered it (65-71); the occurrence code, the occurrence date, the amount
// paid and the credit date lie where the other CNAB 400 returns of this system
// have them, and the codes mean what they mean in Bradesco's return.
constexpr auto DetalheRetorno = cnab::leitura<400>(
    R::alfa(2, 2, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.TipoInscricao = tipoInscricao(v.bruto()); }),
    R::alfa(4, 14, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.NumeroCPFCGC = v.texto(); }),
    R::alfa(19, 4, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.texto(); }),
    R::alfa(24, 7,
            [](TTitulo& t, const cnab::Lido& v) {
                t.Cedente.ContaBancaria.NumeroConta = v.texto();
                t.Cedente.CodigoCedente = v.texto();
            }),
    R::alfa(65, 7, [](TTitulo& t, const cnab::Lido& v) { t.NossoNumero = v.texto(); }),
    R::alfa(108, 1, [](TTitulo& t, const cnab::Lido& v) { t.Carteira = v.texto(); }),
    R::alfa(109, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                const int codigo = int(v.inteiro());
                t.OcorrenciaOriginal = v.texto();
                t.TipoOcorrencia = bradesco::TipoOcorrenciaRetorno(codigo);
            }),
    R::ddmmaa(111, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataOcorrencia = v.data(cnab::SeculoAno::Pivo69); }),
    R::centavos(153, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valor(); }),
    R::centavos(215, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorIOF = v.valor(); }),
    R::centavos(228, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorAbatimento = v.valor(); }),
    R::centavos(241, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = v.valor(); }),
    R::centavos(254, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorRecebido = v.valor(); }),
    R::centavos(267, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = v.valor(); }),
    R::centavos(280, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrosCreditos = v.valor(); }),
    R::ddmmaa(296, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataCredito = v.data(cnab::SeculoAno::Pivo69); }));

} // namespace

TRegrasReal::TRegrasReal(QString codigo, QString nome, bool abnAmro)
    : TBancoBase(std::move(codigo)), m_nome(std::move(nome)), m_abnAmro(abnAmro)
{}

QString TRegrasReal::BancoNaMensagem() const
{
    return QStringLiteral("banco %1 - %2").arg(Codigo(), m_nome);
}

QString TRegrasReal::CalcularDigitoNossoNumero(const TTitulo& t) const
{
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    return Modulo10(CampoN(t.NossoNumero, 15) + CampoN(c.CodigoAgencia, 4) + CampoN(c.NumeroConta, 7));
}

void TRegrasReal::MontarCampoLivre(const TTitulo& t, TCampoLivre& campo) const
{
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    using namespace cnab::blocos;
    const QString digito = m_abnAmro ? CalcularDigitoNossoNumero(t) : CampoN(c.DigitoConta, 1);
    campo << (Num<4>(c.CodigoAgencia) + Num<7>(c.NumeroConta)).vista() << digito << Num<13>(t.NossoNumero).vista();
}

void TRegrasReal::FormatarBoleto(TTitulo& t, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                                 QString&) const
{
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    const QString agenciaConta = CampoN(c.CodigoAgencia, 4) + u'/' + CampoN(c.NumeroConta, 7) + u'-';
    if (m_abnAmro) {
        agenciaCodigoCedente = agenciaConta + CalcularDigitoNossoNumero(t);
        nossoNumero = CampoN(t.NossoNumero, 7);
        carteira = CampoN(t.Carteira, 2);
    } else {
        agenciaCodigoCedente = agenciaConta + c.DigitoConta;
        nossoNumero = CampoN(t.NossoNumero, 15) + u'-' + CalcularDigitoNossoNumero(t);
        carteira = CampoN(t.Carteira, 1);
    }
}

bool TRegrasReal::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    linhas.clear();
    if (remessa.LayoutArquivo != laCNAB400)
        throw ErroBoleto(QStringLiteral("CNAB400 é o único layout de cobrança disponível para o ") + BancoNaMensagem());
    bancos::EscreverRemessa400(remessa, *this, linhas, Header, Detalhe, Trailer, [this](const TTitulo& t) {
        ConferirTituloDoBanco400(t);
        if (!bancoreal::CodigoMovimento(t.TipoOcorrencia))
            throw ErroBoleto(QStringLiteral("Ocorrência de remessa inválida ou não disponível para o ") +
                             BancoNaMensagem());
        bancos::ConferirDigitosNossoNumero(t, 7); // the detail's 7 digits (65-71)
    });
    return true;
}

bool TRegrasReal::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw mensagens::retornoVazio();
    const cnab::Linha header(linhas, 0);
    if (header.tamanho() != 400) {
        remessa.LayoutArquivo = laOutro;
        throw mensagens::tamanhoRegistroDiferente(400, header.tamanho());
    }
    bancos::ConferirCabecalhoRetorno400(remessa, header, *this);
    remessa.LayoutArquivo = laCNAB400;

    // The file's date and number settle nothing: unreadable, they leave the
    // file undated or unnumbered instead of refusing it.
    remessa.DataArquivo = bancos::DataCabecalho400(header, 95, cnab::Formato::DDMMAA);
    remessa.NumeroArquivo = bancos::NumeroCabecalho400(header, 109, 8);

    const TTitulo base = bancos::TituloBaseRetorno400(header, Codigo());
    bancos::PercorrerDetalhes400(linhas, [&](const cnab::Linha& linha) {
        cnab::Ler(DetalheRetorno, linha, remessa.Titulos.AdicionarCopia(base));
    });
    return true;
}
