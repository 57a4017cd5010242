#include "rentals/alugueis/pagamento_regras.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "rentals/caixa/lancamento_regras.h"
#include "rentals/datas_dinheiro.h"
#include "rentals/encargos.h"
#include "rentals/recibos/recibos_regras.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace alugueis {

namespace {

namespace A = campos::Alugueis;
namespace D = campos::C_Debitos;

QString n(const char* campo)
{
    return QString::fromLatin1(campo);
}

Currency arredondar(Currency v)
{
    return imoveis::Arredondar(v.toDouble(), 2);
}

// A rate asked in an input box; nullopt with the outcome set when cancelled or
// not a number.
std::optional<double> perguntarTaxa(const QString& titulo, const QString& prompt, double padrao, ResultadoPagamento& r)
{
    const auto texto = dialogos().entrada(titulo, prompt, textoNumero(padrao));
    if (!texto) {
        r.situacao = SituacaoPagamento::Desistiu;
        return std::nullopt;
    }
    const auto taxa = lerTaxa(*texto);
    if (!taxa) {
        dialogos().erro(QStringLiteral("\"%1\" não é um número válido. O pagamento não foi registrado.").arg(*texto));
        r.situacao = SituacaoPagamento::Invalido;
    }
    return taxa;
}

struct Encargo {
    Currency valor;
    const char* pergunta;
    const char* rotulo;
};

} // namespace

std::optional<qint64> somarComissao(TdmDados& dm, const DadosAluguel& a, Currency comissao, bool* criada)
{
    auto deb = tabelaPropria(dm, QStringLiteral("TblC_Debitos"));
    deb->setFiltro(a.codCDebito ? db::Filtro::igual(n(D::Codigo), *a.codCDebito)
                                : db::Filtro::igual(n(D::Imovel), double(a.imovel)) &&
                                      db::Filtro::igual(n(D::Ano), a.ano) && db::Filtro::igual(n(D::Mes), a.mes));
    deb->open();
    if (deb->first()) {
        deb->edit();
        const db::Field& v = deb->campo(n(D::Valor));
        const Currency atual = v.isNull() ? Currency() : v.asCurrency();
        deb->campo(n(D::Valor)).setAsCurrency(atual + comissao);
    } else {
        deb->append();
        deb->campo(n(D::Imovel)).setAsFloat(double(a.imovel));
        deb->campo(n(D::Ano)).setAsFloat(a.ano);
        deb->campo(n(D::Mes)).setAsString(a.mes, db::Excesso::Cortar);
        deb->campo(n(D::Descricao)).setAsString(QStringLiteral("Comissão da Imobiliária"));
        deb->campo(n(D::Vencimento)).setAsDate(a.vencimento);
        deb->campo(n(D::Valor)).setAsCurrency(comissao);
        deb->campo(n(D::Credito)).setAsBoolean(true);
        if (criada)
            *criada = true;
    }
    if (!deb->post())
        return std::nullopt;
    return deb->campo(n(D::Codigo)).asLargeInt();
}

Currency comissaoEmCentavos(Currency base, double porcentagem)
{
    if (!std::isfinite(porcentagem))
        return {};
    // The rate in ten-thousandths of a percent, the amount in ten-thousandths
    // of a real: their product counts 10^-8 cents, rounded half up once.
    const __int128 taxa = std::llround(porcentagem * 10000.0);
    const __int128 produto = __int128(base.raw()) * taxa;
    const __int128 escala = 100000000;
    const __int128 absoluto = produto < 0 ? -produto : produto;
    const __int128 centavos = (absoluto + escala / 2) / escala;
    return Currency::fromCentavos(std::int64_t(produto < 0 ? -centavos : centavos));
}

Currency valorProprio(const DadosAluguel& a)
{
    return a.pagar - a.credito + a.debito + a.agua + a.iptu + a.taxaLixo + a.cond + a.seguro + a.luz;
}

namespace {

// What slip `boleto` carries: its stored composition, else the reading of an
// older slip from rent `a` as it stands (see comissaoDaBaixaPorBoleto).
Composicao composicaoDoBoleto(TdmDados& dm, const DadosAluguel& a, qint64 boleto)
{
    namespace B = campos::Boletos;
    db::Query q(dm.banco(), QStringLiteral("SELECT valor, valoraluguel, multajuros, iptu, taxalixo, cond, seguro, "
                                           "agua, luz, debito FROM boletos WHERE codigo = :c"));
    q.setTipos(*esquema::porTabela(n(B::TABELA)));
    q.bind(QStringLiteral("c"), double(boleto));
    q.open();
    const auto m = [&q](const char* c) {
        const db::Field& f = q.campo(n(c));
        return f.isNull() ? Currency() : f.asCurrency();
    };
    if (!q.eof() && !q.campo(n(B::ValorAluguel)).isNull())
        return {.aluguel = m(B::ValorAluguel),
                .multaJuros = m(B::MultaJuros),
                .iptu = m(B::Iptu),
                .taxaLixo = m(B::TaxaLixo),
                .cond = m(B::Cond),
                .seguro = m(B::Seguro),
                .agua = m(B::Agua),
                .luz = m(B::Luz),
                .debito = m(B::Debito)};
    const Currency valor = q.eof() ? valorProprio(a) : m(B::Valor);
    Composicao c{.aluguel = a.pagar - a.credito};
    Currency resto = valor - c.aluguel;
    const std::pair<Currency Composicao::*, Currency> partes[] = {
        {&Composicao::debito, a.debito}, {&Composicao::iptu, a.iptu}, {&Composicao::cond, a.cond},
        {&Composicao::seguro, a.seguro}, {&Composicao::agua, a.agua}, {&Composicao::luz, a.luz},
        {&Composicao::taxaLixo, a.taxaLixo}};
    for (const auto& [parte, v] : partes)
        if (v > Currency() && v <= resto) {
            c.*parte = v;
            resto -= v;
        }
    if (resto > Currency())
        c.multaJuros = resto;
    else
        c.aluguel += resto;
    return c;
}

} // namespace

ComissaoDoBoleto comissaoDaBaixaPorBoleto(TdmDados& dm, qint64 aluguel, qint64 boleto, Currency recebido)
{
    ComissaoDoBoleto r;
    const auto a = lerAluguel(dm, aluguel);
    if (!a)
        return r;
    r.levou = composicaoDoRecebido(composicaoDoBoleto(dm, *a, boleto), recebido);
    if (a->porcentagem == 0 || r.levou->multaJuros <= Currency())
        return r;
    const Currency comissao = comissaoEmCentavos(r.levou->multaJuros, a->porcentagem);
    if (comissao <= Currency())
        return r;
    r.cDebito = somarComissao(dm, *a, comissao, nullptr);
    if (!r.cDebito)
        throw db::Erro(db::TipoErro::RegistroSumiu,
                       QStringLiteral("A comissão da imobiliária do aluguel %1 não pôde ser gravada.").arg(aluguel));
    r.valor = comissao;
    return r;
}

VistoNaTela vistoNaTela(db::Table& t)
{
    const auto moeda = [&t](const char* campo) {
        const db::Field& f = t.campo(n(campo));
        return f.isNull() ? Currency() : f.asCurrency();
    };
    VistoNaTela v;
    v.pagar = moeda(A::Pagar);
    if (!t.campo(n(A::Pago)).isNull())
        v.pago = t.campo(n(A::Pago)).asCurrency();
    v.dtPagamento = t.campo(n(A::Dt_pagamento)).asDate();
    v.credito = moeda(A::Credito);
    v.debito = moeda(A::Debito);
    v.iptu = moeda(A::Iptu);
    v.taxaLixo = moeda(A::TaxaLixo);
    v.cond = moeda(A::Cond);
    v.seguro = moeda(A::Seguro);
    v.agua = moeda(A::Agua);
    v.luz = moeda(A::Luz);
    return v;
}

QStringList diferencasDoVisto(const VistoNaTela& v, const DadosAluguel& a)
{
    QStringList r;
    const auto comparar = [&r](const char* rotulo, Currency antes, Currency agora) {
        if (antes != agora)
            r << QStringLiteral("%1: %2 passou a %3")
                     .arg(QString::fromUtf8(rotulo), formato::reais(antes), formato::reais(agora));
    };
    comparar("Aluguel", v.pagar, a.pagar);
    if (v.pago != a.pago)
        r << QStringLiteral("Valor pago: %1 passou a %2")
                 .arg(v.pago ? formato::reais(*v.pago) : QStringLiteral("(vazio)"),
                      a.pago ? formato::reais(*a.pago) : QStringLiteral("(vazio)"));
    if (v.dtPagamento != a.dtPagamento)
        r << QStringLiteral("Data do pagamento: %1 passou a %2")
                 .arg(v.dtPagamento.isValid() ? formato::data(v.dtPagamento) : QStringLiteral("(vazia)"),
                      a.dtPagamento.isValid() ? formato::data(a.dtPagamento) : QStringLiteral("(vazia)"));
    comparar("Outros créditos", v.credito, a.credito);
    comparar("Outros débitos", v.debito, a.debito);
    comparar("IPTU", v.iptu, a.iptu);
    comparar("Taxa de lixo", v.taxaLixo, a.taxaLixo);
    comparar("Condomínio", v.cond, a.cond);
    comparar("Seguro", v.seguro, a.seguro);
    comparar("Água", v.agua, a.agua);
    comparar("Luz", v.luz, a.luz);
    return r;
}

QString textoMultaJuros(Currency multa, Currency juros)
{
    return QStringLiteral(" / Multa: ") + formato::reais(multa) + QStringLiteral(" / Juros: ") + formato::reais(juros);
}

ResultadoPagamento registrarPagamento(TdmDados& dm, qint64 codigo, const ContextoLedger& ledger,
                                      const std::optional<VistoNaTela>& visto)
{
    ResultadoPagamento r;
    Dialogos& d = dialogos();
    std::optional<DadosAluguel> lido;
    encargos::Regras regras;
    bool adiantadoGeral = false;
    try {
        lido = lerAluguel(dm, codigo);
        auto cfg = tabelaPropria(dm, QStringLiteral("TblConfiguracoes"));
        cfg->open();
        cfg->first();
        regras = encargos::lerRegras(*cfg);
        adiantadoGeral = aluguelAdiantadoGeral(dm);
    } catch (const db::Erro& e) {
        d.erro(QStringLiteral("Não foi possível ler o aluguel.\n") + e.mensagem());
        return r;
    }
    if (!lido) {
        d.erro(QStringLiteral("Aluguel não encontrado."));
        return r;
    }
    const DadosAluguel& a = *lido;
    if (!encargos::semPagamento(a.dtPagamento)) {
        d.informacao(QStringLiteral("Aluguel já recebido"));
        r.situacao = SituacaoPagamento::JaRecebido;
        return r;
    }
    const QDate hoje = ledger.dataPagamento.value_or(dm.agora().date());

    // The questions, in the ledger's order; nothing is written until the last one.
    Currency multa, juros;
    if (encargos::emAtraso(a.vencimento, a.dtPagamento, hoje, regras.carenciaDias)) {
        if (!a.pago || a.pago->isZero()) {
            if (d.simNao(QStringLiteral("Aluguel pago com atraso.\nDeseja aplicar a multa moratória?"))) {
                const double padrao = a.multaImovel > Currency() ? a.multaImovel.toDouble() : regras.multa;
                const auto taxa = perguntarTaxa(QStringLiteral("Multa"), QStringLiteral("% de multa"), padrao, r);
                if (!taxa)
                    return r;
                multa = encargos::multa(a.pagar, *taxa);
            }
        }
        if (d.simNao(QStringLiteral("Deseja aplicar os juros mensais?"), {}, Icone::Nenhum)) {
            const auto taxa = perguntarTaxa(QStringLiteral("Juros"), QStringLiteral("% de Juros"), regras.juros, r);
            if (!taxa)
                return r;
            juros = encargos::jurosMensais(a.pagar, *taxa, a.vencimento, hoje);
        } else if (d.simNao(QStringLiteral("Deseja aplicar os juros diários"), {}, Icone::Nenhum)) {
            const auto taxa =
                perguntarTaxa(QStringLiteral("Juros"), QStringLiteral("% de juros diários"), regras.multaDiaria, r);
            if (!taxa)
                return r;
            juros = encargos::jurosDiarios(a.pagar, *taxa, a.vencimento, hoje, regras.diariaMaximo);
        }
    }

    Currency credito = a.credito;
    if (a.imovelEncontrado) {
        // Within the grace days a rent is paid on time: the discount is offered
        // as on the due date, the same days that keep the late fine away.
        const bool noPrazo = a.vencimento.isValid() && !encargos::emAtraso(a.vencimento, {}, hoje, regras.carenciaDias);
        const double padrao =
            (noPrazo && a.pagar > Currency()) ? a.desconto.toDouble() / a.pagar.toDouble() * 100 : 0.0;
        const auto texto = d.entrada(QStringLiteral("Desconto"), QStringLiteral("% de desconto, caso deseje aplicar"),
                                     textoNumero(padrao));
        if (!texto) {
            r.situacao = SituacaoPagamento::Desistiu;
            return r;
        }
        const auto taxa = lerTaxa(*texto);
        if (!taxa) {
            d.erro(QStringLiteral("\"%1\" não é um número válido. O pagamento não foi registrado.").arg(*texto));
            r.situacao = SituacaoPagamento::Invalido;
            return r;
        }
        const double dp = imoveis::Arredondar(*taxa, 2).toDouble();
        credito = imoveis::Arredondar(a.pagar.toDouble() * dp / 100 + a.credito.toDouble(), 2);
    }

    QString descricao = a.descricao;
    const Currency multaJuros = multa + juros;
    if (multaJuros > Currency())
        descricao += textoMultaJuros(multa, juros);
    const Currency total = a.pagar + multaJuros;

    // Charges the tenant pays with the rent.
    const Encargo encargosInquilino[] = {
        {a.iptu, "O IPTU será pago pelo locatário?", " / Iptu: R$ "},
        {a.taxaLixo, "A TAXA DE LIXO será pago pelo locatário?", " / Taxa de Lixo: R$ "},
        {a.cond, "O CONDOMÍNIO será pago pelo locatário?", " / Condomínio: R$ "},
        {a.seguro, "O SEGURO será pago pelo locatário?", " / Seguro: R$ "},
        {a.agua, "A ÁGUA será paga pelo locatário?", " / Água: R$ "},
        {a.luz, "A LUZ será paga pelo locatário?", " / Luz: R$ "},
    };
    Currency cobrados, creditos;
    // What this payment takes, as the clerk answers.
    Composicao levou;
    Currency Composicao::* const parteDe[] = {&Composicao::iptu, &Composicao::taxaLixo, &Composicao::cond,
                                               &Composicao::seguro, &Composicao::agua, &Composicao::luz};
    for (std::size_t i = 0; i < std::size(encargosInquilino); ++i) {
        const Encargo& e = encargosInquilino[i];
        if (e.valor.isZero())
            continue;
        if (d.simNao(QString::fromUtf8(e.pergunta), {}, Icone::Nenhum)) {
            cobrados = cobrados + e.valor;
            levou.*parteDe[i] = e.valor;
            descricao += QString::fromUtf8(e.rotulo) + formato::moeda(e.valor);
        }
    }
    if (!credito.isZero()) {
        descricao += QStringLiteral(" / Outros Créditos: R$ ") + formato::moeda(credito);
        creditos = credito;
    }
    if (!a.debito.isZero()) {
        descricao += QStringLiteral(" / Outros Débitos: R$ ") + formato::moeda(a.debito);
        cobrados = cobrados + a.debito;
    }
    Currency pago = arredondar(arredondar(total) - creditos + cobrados);
    if (pago.isZero())
        pago = arredondar(a.pagar - creditos + cobrados);
    levou.debito = a.debito;
    levou.multaJuros = multaJuros > Currency() ? arredondar(total) - a.pagar : Currency();
    // The rent's own part is what is left: the parts add up to Pago.
    levou.aluguel = pago - levou.multaJuros - levou.encargos();

    // The screen showed the rent otherwise: the clerk sees what changed and
    // the amount before anything is written.
    if (visto) {
        const QStringList mudou = diferencasDoVisto(*visto, a);
        if (!mudou.isEmpty() &&
            !d.simNao(QStringLiteral("Este aluguel foi alterado em outra estação depois que a tela o mostrou:\n%1\n\n"
                                     "Valor a receber: %2\nDeseja registrar o pagamento por este valor?")
                          .arg(mudou.join(QLatin1Char('\n')), formato::reais(pago)),
                      {}, Icone::Aviso)) {
            r.situacao = SituacaoPagamento::Desistiu;
            return r;
        }
    }

    bool lancarNoCaixa = false;
    QDate dataCaixa;
    std::optional<int> caixaEscolhido;
    if (d.simNao(QStringLiteral("Deseja efetuar o lançamento deste pagamento no caixa?"))) {
        const auto data = dataDoCaixa(ledger.dataCaixa, dm.agora().date());
        if (!data) {
            d.erro(QStringLiteral("A data do caixa \"%1\" não é uma data válida. O pagamento não foi registrado.")
                       .arg(ledger.dataCaixa.trimmed()));
            r.situacao = SituacaoPagamento::Invalido;
            return r;
        }
        dataCaixa = *data;
        lancarNoCaixa = true;
        try {
            caixaEscolhido = dm.SelecionaCaixa(ledger.caixa && *ledger.caixa > 0 ? *ledger.caixa : 1);
        } catch (const std::logic_error&) {
            caixaEscolhido.reset();
        }
    }

    // The writes: all or nothing.
    const Currency comissao = multaJuros > Currency() ? comissaoEmCentavos(multaJuros, a.porcentagem) : Currency();
    try {
        db::Transacao transacao(dm.banco());
        // Another station may have paid (or changed) the rent while the clerk
        // answered: decide again on the row as it stands, held until the commit.
        const auto agora = lerAluguelTravado(dm, codigo);
        if (!agora)
            throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("O aluguel foi excluído em outra estação."));
        if (!encargos::semPagamento(agora->dtPagamento) || !mesmaLinha(a, *agora)) {
            transacao.desfazer();
            if (!encargos::semPagamento(agora->dtPagamento)) {
                d.informacao(QStringLiteral("Aluguel já recebido"));
                r.situacao = SituacaoPagamento::JaRecebido;
            } else {
                d.erro(textoAlteradoPorOutraEstacao(QStringLiteral("o pagamento")));
            }
            return r;
        }
        auto alug = tabelaPropria(dm, QStringLiteral("TblAlugueis"));
        alug->setFiltro(db::Filtro::igual(n(A::Codigo), codigo));
        alug->open();
        if (!alug->first() || !alug->edit())
            throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("O aluguel não pôde ser alterado."));
        if (credito != a.credito || !alug->campo(n(A::Credito)).isNull())
            alug->campo(n(A::Credito)).setAsCurrency(credito);
        alug->campo(n(A::Descricao)).setAsString(descricao, db::Excesso::Cortar);
        alug->campo(n(A::Pago)).setAsCurrency(pago);
        alug->campo(n(A::Dt_pagamento)).setAsDate(hoje);
        if (!alug->post())
            return r; // the rule said why
        const QString descricaoFinal = alug->campo(n(A::Descricao)).asString();

        std::optional<qint64> cDebito;
        if (!comissao.isZero()) {
            cDebito = somarComissao(dm, a, comissao, &r.comissaoCriada);
            if (!cDebito)
                return r;
        }

        if (lancarNoCaixa) {
            const auto l = caixa::lancar(
                dm, {.data = dataCaixa,
                     .caixa = caixaEscolhido,
                     .conta = QStringLiteral("Recebimento de Aluguel"),
                     .descricao = QStringLiteral("Imóvel %1 locado por: %2").arg(a.imovel).arg(a.nomeInquilino),
                     .valor = pago,
                     .entrada = true});
            if (!l)
                return r; // its message was shown
            r.lancamento = l.codigo;
            r.caixa = caixaEscolhido;
        }

        auto rec = tabelaPropria(dm, QStringLiteral("TblRecibo"));
        rec->open();
        recibos::NovoRecibo nr;
        nr.data = hoje;
        nr.nome = a.nomeInquilino;
        nr.endereco = a.endereco;
        nr.valor = a.pagar;
        nr.multa = multaJuros;
        nr.total = pago;
        nr.periodo = periodoInquilino(a, adiantadoGeral || a.adiantado);
        nr.descricao = descricaoFinal;
        nr.consideracoes = consideracoes(a, QStringLiteral("LOCADOR: "), a.nomeProprietario);
        nr.parcela = a.parcela;
        nr.contrato = a.contrato;
        nr.proprietario = a.proprietario;
        nr.pagador = a.inquilino;
        r.recibo = recibos::gravarRecibo(*rec, nr);
        if (r.recibo == 0)
            return r;

        gravarMovimento(dm, codigo,
                        {.operacao = OperacaoPagamento,
                         .lancamento = r.lancamento,
                         .recibo = r.recibo,
                         .cDebito = cDebito,
                         .comissao = comissao,
                         .anterior = true,
                         .credito = a.credito,
                         .descricao = a.descricao,
                         .recebido = levou});
        if (ledger.dentroDaTransacao)
            ledger.dentroDaTransacao();
        transacao.confirmar();
    } catch (const db::Erro& e) {
        d.erro(QStringLiteral("Não foi possível registrar o pagamento; nada foi gravado.\n") + e.mensagem());
        r = {};
        return r;
    }
    r.situacao = SituacaoPagamento::Pago;
    r.pago = pago;
    r.multa = multa;
    r.juros = juros;

    if (r.comissaoCriada)
        d.informacao(QStringLiteral("Este aluguel não tinha comissão da imobiliária no mês: ela foi criada com a parte "
                                    "da imobiliária na multa e nos juros (%1).")
                         .arg(formato::reais(comissao)));
    if (d.simNao(QStringLiteral("Deseja imprimir o recibo ?"))) {
        QString cheque;
        bool imprimir = true;
        if (d.simNao(QStringLiteral("O pagamento foi realizado em CHEQUE"), {}, Icone::Nenhum)) {
            const auto numero = recibos::perguntarNumeroCheque(d);
            const auto banco =
                numero ? d.entrada(QStringLiteral("Cheque"), QStringLiteral("Nome do Banco"), {}) : std::nullopt;
            if (numero && banco)
                cheque = recibos::textoCheque(*numero, *banco);
            else
                imprimir = false;
        }
        if (imprimir && ledger.imprimir)
            ledger.imprimir(r.recibo, cheque);
    }
    return r;
}

} // namespace alugueis
