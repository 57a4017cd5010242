#include "boleto/banks/febraban240.h"

#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/tabelas_febraban.h"

#include <type_traits>

namespace {

using Ctx = cnab::ContextoRemessa;
using C = cnab::Campo<Ctx>;
using R = cnab::Campo<TTitulo>;

// The context the frame's records are written with: the remittance's, and the
// layout whose hooks fill the blocks.
struct Contexto240 : cnab::ContextoRemessa {
    const TLayoutCnab240& layout;
};

const TLayoutCnab240& layout(const Ctx& c)
{
    return static_cast<const Contexto240&>(c).layout;
}

// Writes the frame's lines in order, numbering them (cnab::SaidaRemessa with
// the layout in the context).
class Saida240 {
public:
    Saida240(const TRemessa& remessa, const TLayoutCnab240& layout, cnab::LinhasRemessa linhas)
        : m_remessa(remessa), m_layout(layout), m_linhas(linhas)
    {
        m_linhas.clear();
        // Two headers, segments P and Q per title, two trailers.
        m_linhas.reserve(2 * remessa.Titulos.Count() + 4);
    }

    template <std::size_t N>
    void escrever(const cnab::Registro<Ctx, N>& registro, const TTitulo& titulo, int indice = 0)
    {
        const Contexto240 ctx{
            {m_remessa, m_layout.Banco(), titulo, indice, int(m_linhas.size()) + 1, m_remessa.Titulos.Count()},
            m_layout};
        m_linhas.append(cnab::EscreverLinha(registro, static_cast<const Ctx&>(ctx)));
    }

private:
    const TRemessa& m_remessa;
    const TLayoutCnab240& m_layout;
    cnab::LinhasRemessa m_linhas;
};

bool temJuros(const TTitulo& t)
{
    return t.ValorMoraJuros > Currency();
}
bool temDesconto(const TTitulo& t)
{
    return t.ValorDesconto > Currency();
}

// ----- Remittance records -----

// A field filled by a hook's block: its width is the block's (the hook's
// return type), so the record's own check (1-240 covered exactly) also checks
// every hook.
template <int Inicio, class Obter>
constexpr C bloco(Obter)
{
    using B = std::remove_cvref_t<std::invoke_result_t<Obter, const Ctx&>>;
    return C::texto(Inicio, B::Largura, [](const Ctx& c) { return Obter{}(c).texto(); });
}

// The control every record of the file starts with: the bank at 1-3, the
// batch at 4-7 ("0000" file header, "0001" the one batch, "9999" file
// trailer) and the record's kind at 8.
consteval auto Controle(const char* lote, const char* tipo)
{
    return cnab::trecho(C::num(1, 3, cnab::CodigoBanco), C::literal(4, 4, lote), C::literal(8, 1, tipo));
}

// The beneficiary's name, A(30), at 73-102 of the file header and 74-103 of
// the batch header.
constexpr auto NomeCedente = [](const Ctx& c) { return c.cedente().Nome; };

constexpr auto HeaderArquivo =
    cnab::juntar<240>(Controle("0000", "0"),
                      cnab::trecho(bloco<9>([](const Ctx& c) { return layout(c).InscricaoHeaderArquivo240(c); }),
                                   bloco<33>([](const Ctx& c) { return layout(c).ContaHeaderArquivo240(c); }),
                                   C::alfa(73, 30, NomeCedente),
                                   C::alfa(103, 30, [](const Ctx& c) { return layout(c).NomeBancoArquivo240(); }),
                                   C::brancos(133, 10), C::literal(143, 1, "1"), C::ddmmaaaa(144, 8, cnab::DataArquivo),
                                   bloco<152>([](const Ctx& c) { return layout(c).HoraArquivo240(c); }),
                                   C::num(158, 6, cnab::NumeroArquivo),
                                   bloco<164>([](const Ctx& c) { return layout(c).VersaoArquivo240(); }),
                                   bloco<167>([](const Ctx& c) { return layout(c).ReservadoHeaderArquivo240(c); })));

constexpr auto HeaderLote = cnab::juntar<240>(
    Controle("0001", "1"),
    cnab::trecho(
        C::literal(9, 1, "R"), C::literal(10, 2, "01"),
        bloco<12>([](const Ctx& c) { return layout(c).VersaoLote240(); }), C::brancos(17, 1),
        C::texto(18, 1,
                 [](const Ctx& c) { return bancos::CodigoInscricao(c.cedente().TipoInscricao, u"1", u"2", u"3"); }),
        C::num(19, 15, [](const Ctx& c) { return c.cedente().NumeroCPFCGC; }),
        bloco<34>([](const Ctx& c) { return layout(c).ContaHeaderLote240(c); }), C::alfa(74, 30, NomeCedente),
        bloco<104>([](const Ctx& c) { return layout(c).MensagensLote240(c); }), C::num(184, 8, cnab::NumeroArquivo),
        C::ddmmaaaa(192, 8, cnab::DataArquivo),
        bloco<200>([](const Ctx& c) { return layout(c).ReservadoHeaderLote240(c); })));

// The fragments a title's segments share: the batch control at 1-8 and the
// blank and the movement code at 15-17. Between them each segment puts its
// number in the batch (9-13) and its letter (14).
constexpr auto MovimentoDetalhe =
    cnab::trecho(C::brancos(15, 1), bloco<16>([](const Ctx& c) {
                     return layout(c).CodigoMovimento240(c.titulo.TipoOcorrencia).value_or(cnab::Bloco<2>());
                 }));

constexpr auto SegmentoP = cnab::juntar<240>(
    Controle("0001", "3"),
    cnab::trecho(C::num(9, 5, [](const Ctx& c) { return 2 * c.indice + 1; }), C::literal(14, 1, "P")), MovimentoDetalhe,
    cnab::trecho(
        bloco<18>([](const Ctx& c) { return layout(c).ContaNossoNumeroP240(c); }),
        bloco<58>([](const Ctx& c) { return layout(c).CarteiraP240(c); }),
        bloco<61>([](const Ctx& c) { return layout(c).EmissaoP240(c); }),
        bloco<63>([](const Ctx& c) { return layout(c).DocumentoP240(c); }),
        C::ddmmaaaa(78, 8, [](const Ctx& c) { return c.titulo.DataVencimento; }),
        C::centavos(86, 15, [](const Ctx& c) { return c.titulo.ValorDocumento; }),
        bloco<101>([](const Ctx& c) { return layout(c).AgenciaCobradoraP240(); }),
        bloco<107>([](const Ctx& c) { return layout(c).CodigoEspecie240(c.titulo.EspecieDocumento); }),
        C::texto(109, 1, [](const Ctx& c) { return c.titulo.AceiteDocumento == adSim ? "A" : "N"; }),
        C::ddmmaaaa(110, 8, [](const Ctx& c) { return c.titulo.DataDocumento; }),
        bloco<118>([](const Ctx& c) { return temJuros(c.titulo) ? cnab::Bloco<1>("1") : layout(c).SemJurosP240(); }),
        C::ddmmaaaa(119, 8, [](const Ctx& c) { return temJuros(c.titulo) ? c.titulo.DataMoraJuros : QDate(); }),
        C::centavos(127, 15, [](const Ctx& c) { return temJuros(c.titulo) ? c.titulo.ValorMoraJuros : Currency(); }),
        C::texto(142, 1, [](const Ctx& c) { return temDesconto(c.titulo) ? "1" : "0"; }),
        C::ddmmaaaa(143, 8, [](const Ctx& c) { return layout(c).DataDescontoP240(c.titulo); }),
        C::centavos(151, 15, [](const Ctx& c) { return temDesconto(c.titulo) ? c.titulo.ValorDesconto : Currency(); }),
        C::centavos(166, 15, [](const Ctx& c) { return c.titulo.ValorIOF; }),
        C::centavos(181, 15, [](const Ctx& c) { return c.titulo.ValorAbatimento; }),
        C::alfa(196, 25, [](const Ctx& c) { return c.titulo.SeuNumero; }), bloco<221>([](const Ctx& c) {
            return bancos::TemProtesto(c.titulo) ? cnab::Bloco<1>("1") : layout(c).SemProtestoP240();
        }),
        C::num(222, 2, [](const Ctx& c) { return bancos::DiasProtesto(c.titulo, 99); }),
        bloco<224>([](const Ctx& c) { return layout(c).BaixaP240(c); }),
        bloco<228>([](const Ctx& c) { return layout(c).MoedaP240(); }),
        bloco<230>([](const Ctx& c) { return layout(c).ReservadoP240(); })));

constexpr auto SegmentoQ = cnab::juntar<240>(
    Controle("0001", "3"),
    cnab::trecho(C::num(9, 5, [](const Ctx& c) { return 2 * c.indice + 2; }), C::literal(14, 1, "Q")), MovimentoDetalhe,
    cnab::trecho(
        C::num(18, 1, [](const Ctx& c) { return bancos::CodigoInscricao(c.sacado().TipoInscricao, u"1", u"2", u"9"); }),
        C::num(19, 15, [](const Ctx& c) { return c.sacado().NumeroCPFCGC; }),
        C::alfa(34, 40, [](const Ctx& c) { return c.sacado().Nome; }),
        C::alfa(74, 40, [](const Ctx& c) { return bancos::EnderecoSacado(c.sacado().Endereco); }),
        C::alfa(114, 15, [](const Ctx& c) { return c.sacado().Endereco.Bairro; }),
        C::numEsq(129, 8, [](const Ctx& c) { return QString(c.sacado().Endereco.CEP); }),
        C::alfa(137, 15, [](const Ctx& c) { return c.sacado().Endereco.Cidade; }),
        C::alfaDir(152, 2, [](const Ctx& c) { return QString(c.sacado().Endereco.Estado); }), C::literal(154, 1, "0"),
        C::zeros(155, 15), C::brancos(170, 40), bloco<210>([](const Ctx& c) { return layout(c).ReservadoQ240(); })));

constexpr auto TrailerLote = cnab::juntar<240>(
    Controle("0001", "5"), cnab::trecho(C::brancos(9, 9),
                                        // The batch's records: its header, two segments per title, its trailer.
                                        C::num(18, 6, [](const Ctx& c) { return c.sequencia - 1; }),
                                        bloco<24>([](const Ctx& c) { return layout(c).TotaisTrailerLote240(); })));

constexpr auto TrailerArquivo =
    cnab::juntar<240>(Controle("9999", "9"), cnab::trecho(C::brancos(9, 9), C::literal(18, 6, "000001"),
                                                          C::num(24, 6, cnab::Sequencia), C::brancos(30, 211)));

// ----- Return records: the fields every bank of the frame takes -----

constexpr auto LeituraT = cnab::leitura<240>(
    R::ddmmaaaa(74, 8, [](TTitulo& t, const cnab::Lido& v) { t.DataVencimento = v.data(); }),
    R::centavos(82, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valorOuZero(); }),
    R::alfa(
        133, 1,
        [](TTitulo& t, const cnab::Lido& v) { t.Sacado.TipoInscricao = bancos::InscricaoLida(v.bruto(), u"1", u"2"); }),
    R::num(134, 15, [](TTitulo& t, const cnab::Lido& v) { t.Sacado.NumeroCPFCGC = bancos::DocumentoLido(v.bruto()); }),
    R::alfa(149, 40, [](TTitulo& t, const cnab::Lido& v) { t.Sacado.Nome = v.aparado(); }),
    R::centavos(199, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorDespesaCobranca = v.valorOuZero(); }));

constexpr auto LeituraU = cnab::leitura<240>(
    R::centavos(18, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = v.valorOuZero(); }),
    R::centavos(33, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = v.valorOuZero(); }),
    R::centavos(48, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorAbatimento = v.valorOuZero(); }),
    R::centavos(63, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorIOF = v.valorOuZero(); }),
    // The amount the payer paid: what the settlement records. Unlike the other
    // amounts, a field of blanks here refuses the file instead of reading 0.
    R::centavos(78, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorRecebido = v.valor(); }),
    R::centavos(108, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrasDespesas = v.valorOuZero(); }),
    R::centavos(123, 15, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrosCreditos = v.valorOuZero(); }),
    R::ddmmaaaa(138, 8, [](TTitulo& t, const cnab::Lido& v) { t.DataOcorrencia = v.data(); }),
    R::ddmmaaaa(146, 8, [](TTitulo& t, const cnab::Lido& v) { t.DataCredito = v.data(); }));

} // namespace

// ----- Default hooks: the FEBRABAN standard -----

using namespace cnab::blocos;
using cnab::Bloco;

Bloco<20> TLayoutCnab240::ContaPadrao240(const TContaBancaria& conta)
{
    return Num<5>(conta.CodigoAgencia) + Num<1>(conta.DigitoAgencia) + Num<12>(conta.NumeroConta) +
           Num<1>(conta.DigitoConta) + Brancos<1>();
}

Bloco<74> TLayoutCnab240::ReservadoComCsp240()
{
    return Zeros<5>() + Brancos<51>() + Lit("CSP0") + Brancos<14>();
}

Bloco<24> TLayoutCnab240::InscricaoHeaderArquivo240(const Ctx& c) const
{
    return Brancos<9>() +
           Fixo<1>(bancos::CodigoInscricao(c.cedente().TipoInscricao, u"1", u"2", u"3"), "tipo de inscrição") +
           Num<14>(c.cedente().NumeroCPFCGC);
}

Bloco<40> TLayoutCnab240::ContaHeaderArquivo240(const Ctx& c) const
{
    return Num<20>(c.cedente().CodigoCedente) + ContaPadrao240(c.conta());
}

QString TLayoutCnab240::NomeBancoArquivo240() const
{
    return Banco().GetNomeBanco();
}

Bloco<6> TLayoutCnab240::HoraArquivo240(const Ctx& c) const
{
    const QTime h = c.remessa.DataArquivo.time();
    if (!h.isValid())
        return Zeros<6>();
    return Num<2>(h.hour()) + Num<2>(h.minute()) + Num<2>(h.second());
}

Bloco<3> TLayoutCnab240::VersaoArquivo240() const
{
    return Lit("030");
}

Bloco<74> TLayoutCnab240::ReservadoHeaderArquivo240(const Ctx&) const
{
    return Zeros<5>() + Brancos<69>();
}

Bloco<5> TLayoutCnab240::VersaoLote240() const
{
    return Lit("00020");
}

Bloco<40> TLayoutCnab240::ContaHeaderLote240(const Ctx& c) const
{
    return ContaHeaderArquivo240(c);
}

Bloco<80> TLayoutCnab240::MensagensLote240(const Ctx&) const
{
    return Brancos<80>();
}

Bloco<41> TLayoutCnab240::ReservadoHeaderLote240(const Ctx&) const
{
    return Lit("0") + Brancos<40>();
}

Bloco<40> TLayoutCnab240::ContaNossoNumeroP240(const Ctx& c) const
{
    return ContaPadrao240(c.conta()) + Alfa<20>(c.titulo.NossoNumero);
}

Bloco<3> TLayoutCnab240::CarteiraP240(const Ctx&) const
{
    return Lit("111");
}

Bloco<2> TLayoutCnab240::EmissaoP240(const Ctx& c) const
{
    return Fixo<2>(febraban::CodigoEmissaoCnab240(c.titulo.EmissaoBoleto), "código de emissão");
}

Bloco<15> TLayoutCnab240::DocumentoP240(const Ctx& c) const
{
    return Num<15>(c.titulo.SeuNumero);
}

Bloco<6> TLayoutCnab240::AgenciaCobradoraP240() const
{
    return Lit("00000 ");
}

Bloco<2> TLayoutCnab240::CodigoEspecie240(TEspecieDocumento especie) const
{
    return Fixo<2>(febraban::CodigoEspecieCnab240(especie), "espécie do documento");
}

Bloco<1> TLayoutCnab240::SemJurosP240() const
{
    return Lit("0");
}

QDate TLayoutCnab240::DataDescontoP240(const TTitulo& t) const
{
    return temDesconto(t) ? t.DataDesconto : QDate();
}

Bloco<1> TLayoutCnab240::SemProtestoP240() const
{
    return Lit("3");
}

Bloco<4> TLayoutCnab240::BaixaP240(const Ctx& c) const
{
    const int dias = bancos::DiasBaixa(c.titulo, 999);
    return bancos::TemBaixa(c.titulo) ? Lit("1") + Num<3>(dias) : Lit("2000");
}

Bloco<2> TLayoutCnab240::MoedaP240() const
{
    return Lit("09");
}

Bloco<11> TLayoutCnab240::ReservadoP240() const
{
    return Brancos<11>();
}

Bloco<31> TLayoutCnab240::ReservadoQ240() const
{
    return Brancos<31>();
}

Bloco<217> TLayoutCnab240::TotaisTrailerLote240() const
{
    // 24-29 and 30-46: simple collection (count, total); 47-69 blanks;
    // 70-75 and 76-92: discounted collection; 93-240 blanks.
    return Zeros<23>() + Brancos<23>() + Zeros<23>() + Brancos<148>();
}

std::optional<Bloco<2>> TLayoutCnab240::CodigoMovimento240(TTipoOcorrencia tipo) const
{
    const std::optional<QString> codigo = febraban::CodigoMovimentoCnab240(tipo);
    if (!codigo)
        return std::nullopt;
    return Fixo<2>(*codigo, "código de movimento");
}

int TLayoutCnab240::MinimoLinhasRetorno240() const
{
    return 1;
}

void TLayoutCnab240::LerCodigoCedenteRetorno240(const cnab::Linha& header, TCedente& cedente) const
{
    cedente.CodigoCedente = header.campo(33, 20).aparado();
}

QString TLayoutCnab240::NossoNumeroT240(const cnab::Linha& t) const
{
    return t.campo(38, 20).aparado();
}

void TLayoutCnab240::LerDocumentoT240(const cnab::Linha& t, TTitulo& titulo) const
{
    titulo.SeuNumero = t.campo(106, 25).texto();
}

void TLayoutCnab240::LerOcorrenciaT240(const cnab::Linha& t, TTitulo& titulo) const
{
    const cnab::Lido codigo = t.campo(16, 2, cnab::Formato::N);
    titulo.OcorrenciaOriginal = codigo.texto();
    titulo.TipoOcorrencia = febraban::OcorrenciaRetornoCnab240(int(codigo.inteiro()));
    titulo.MotivoRejeicaoComando = t.campo(214, 10).texto();
}

void TLayoutCnab240::LerHeaderRetorno240(const cnab::Linha& header, const cnab::Linha& lote, TRemessa& remessa,
                                         TTitulo& base) const
{
    TCedente& cedente = base.Cedente;
    cedente.TipoInscricao = bancos::InscricaoLida(header.trecho(18, 1), u"1", u"2");
    cedente.NumeroCPFCGC = header.campo(19, 14).texto();
    LerCodigoCedenteRetorno240(header, cedente);
    cedente.ContaBancaria.Banco.setCodigo(header.trecho(1, 3));
    cedente.ContaBancaria.CodigoAgencia = header.campo(53, 5).texto();
    cedente.ContaBancaria.DigitoAgencia = header.campo(58, 1).texto();
    cedente.ContaBancaria.NumeroConta = header.campo(59, 12).texto();
    cedente.ContaBancaria.DigitoConta = header.campo(71, 1).texto();
    cedente.Nome = header.campo(73, 30).aparado();

    remessa.DataArquivo = QDateTime(lote.campo(192, 8, cnab::Formato::DDMMAAAA).data(), QTime(0, 0));
    const cnab::Lido numero = lote.campo(184, 8, cnab::Formato::N);
    remessa.NumeroArquivo = numero.vazio() ? 0 : int(numero.inteiro());
}

void TLayoutCnab240::LerSegmentoT240(const cnab::Linha& t, TTitulo& titulo) const
{
    LerOcorrenciaT240(t, titulo);
    titulo.NossoNumero = NossoNumeroT240(t);
    LerDocumentoT240(t, titulo);
    cnab::Ler(LeituraT, t, titulo);
}

void TLayoutCnab240::LerSegmentoU240(const cnab::Linha& u, TTitulo& titulo) const
{
    cnab::Ler(LeituraU, u, titulo);
}

// ----- The writer -----

bool TLayoutCnab240::GerarRemessaCnab240(const TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    const TTituloList& titulos = remessa.Titulos;
    if (titulos.isEmpty())
        throw mensagens::semTitulosParaRemessa();
    const TTitulo& primeiro = titulos.Titulo(0);
    Banco().ConferirTituloDoBanco240(primeiro);

    Saida240 saida(remessa, *this, linhas);
    saida.escrever(HeaderArquivo, primeiro);
    saida.escrever(HeaderLote, primeiro);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TTitulo& t = titulos.Titulo(i);
        Banco().ConferirTituloDoBanco240(t);
        if (!CodigoMovimento240(t.TipoOcorrencia))
            throw mensagens::ocorrenciaInvalida(t);
        bancos::DiasProtesto(t, 99);
        saida.escrever(SegmentoP, t, i);
        saida.escrever(SegmentoQ, t, i);
    }
    saida.escrever(TrailerLote, primeiro);
    saida.escrever(TrailerArquivo, primeiro);
    return true;
}

// ----- The reader -----

void TLayoutCnab240::LerRetornoCnab240(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty() || linhas.size() < MinimoLinhasRetorno240())
        throw mensagens::retornoVazio();
    const cnab::Linha header(linhas, 0);
    if (header.tamanho() != 240) {
        remessa.LayoutArquivo = laOutro;
        throw mensagens::tamanhoRegistroDiferente(240, header.tamanho());
    }
    remessa.LayoutArquivo = laCNAB240;
    if (header.em(143) != u'2')
        throw mensagens::naoEhArquivoRetorno(remessa.NomeArquivo, QStringLiteral(" com layout CNAB240"));
    if (header.trecho(1, 3) != Banco().Codigo())
        throw mensagens::naoEhRetornoDoBanco(Banco().Codigo(), Banco().GetNomeBanco());
    if (header.em(8) != u'0')
        throw mensagens::headerCnab240Invalido();
    if (linhas.size() < 2 || !cnab::Linha(linhas, 1).contem(9, u"T01"))
        throw mensagens::naoEhLoteRetorno();
    const cnab::Linha lote(linhas, 1);

    // The beneficiary of the headers goes to every title.
    TTitulo base;
    LerHeaderRetorno240(header, lote, remessa, base);

    cnab::PercorrerSegmentosTU(linhas, [&](const cnab::Linha& t, const cnab::Linha* u) {
        TTitulo& titulo = remessa.Titulos.AdicionarCopia(base);
        LerSegmentoT240(t, titulo);
        if (u)
            LerSegmentoU240(*u, titulo);
        else if (bancos::EhLiquidacao(titulo.TipoOcorrencia))
            // Without its segment U a payment has no amount: settling it would
            // record nothing paid.
            throw ErroLeituraRetorno(t.numero(), 14,
                                     QStringLiteral("o título liquidado (nosso número %1) não vem seguido do "
                                                    "segmento U, que traz o valor pago")
                                         .arg(titulo.NossoNumero));
    });
}

bool TLayoutCnab240::GerarRemessa240Ou400(TRemessa& remessa, cnab::LinhasRemessa linhas,
                                          const std::function<bool(const TRemessa&, cnab::LinhasRemessa)>& cnab400) const
{
    switch (remessa.LayoutArquivo) {
    case laCNAB240:
        return GerarRemessaCnab240(remessa, linhas);
    case laCNAB400:
        return cnab400(remessa, linhas);
    case laOutro:
        break;
    }
    return false;
}

bool TLayoutCnab240::LerRetorno240Ou400(TRemessa& remessa, const cnab::LinhasRetorno& linhas,
                                        const std::function<void(TRemessa&, const cnab::LinhasRetorno&)>& cnab400) const
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw mensagens::retornoVazio();
    const qsizetype tamanho = linhas.tamanho(0);
    if (tamanho == 240) {
        remessa.LayoutArquivo = laCNAB240;
        LerRetornoCnab240(remessa, linhas);
    } else if (tamanho == 400) {
        remessa.LayoutArquivo = laCNAB400;
        cnab400(remessa, linhas);
    } else {
        remessa.LayoutArquivo = laOutro;
        throw mensagens::tamanhoRegistroInvalido(tamanho);
    }
    return true;
}
