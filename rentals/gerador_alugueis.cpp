#include "rentals/gerador_alugueis.h"

#include "modelo/campos.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/nomes.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/db/trava.h"
#include "platform/text/formato.h"
#include "platform/ui/dialogos.h"
#include "rentals/datas_dinheiro.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <variant>

namespace imoveis {

namespace {

const QString kSucesso = QStringLiteral("Parcelas geradas com sucesso.  Consulte o Aluguel");
const QString kTituloIptu = QStringLiteral("IPTU");
const QString kPromptMesIptu = QStringLiteral("Informe o número do mês de início do IPTU");
const QString kParcelasInvalidas = QStringLiteral("Número de parcelas inválido.  Considerado 10 parcelas");

// Nothing more to do after a question or a check.
struct Parada {
    ResultadoGeracao resultado;
};

std::optional<Currency> moedaOuVazio(db::Table& t, const char* campo)
{
    db::Field& f = t.campo(QString::fromUtf8(campo));
    if (f.isNull())
        return std::nullopt;
    return f.asCurrency();
}

// A whole number as the clerk typed it ("12", " 3 ", "+2").
std::optional<int> inteiro(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// Saves the record when it is being edited or inserted; false on a veto.
bool salvarPendente(db::Table& t)
{
    if (t.state() != db::Estado::Edicao && t.state() != db::Estado::Insercao)
        return true;
    return t.post();
}

// The checks and questions before the rows: the terms of the schedule, or
// where the run stopped. `inicio` and `fim` replace the property's dates (the
// renewal's new period).
std::variant<TermosAluguel, Parada> prepararTermos(const TabelasAluguel& tab, const OpcoesGeracao& opcoes,
                                                   const QDate& inicio, const QDate& fim)
{
    Dialogos& dlg = dialogos();
    db::Table& im = tab.imoveis;

    TermosAluguel t;
    t.valor = im.campo(campos::Imoveis::Valor).asCurrency();
    db::Field& vencimento = im.campo(campos::Imoveis::Vencimento);
    if (t.valor <= Currency() || vencimento.isNull()) {
        dlg.informacao(QStringLiteral("Informe Valor e Vencimento"));
        return Parada{ResultadoGeracao::Recusado};
    }
    const double dia = vencimento.asFloat();
    // A due day that is not a whole day of the month (below 1, a fraction, 31
    // or more) builds no due dates.
    if (!(dia >= 1 && dia < 31) || dia != std::floor(dia)) {
        dlg.informacao(QStringLiteral("Data inválida para o vencimento"));
        return Parada{ResultadoGeracao::Recusado};
    }
    t.diaVencimento = static_cast<int>(dia);
    if (opcoes.modalidade != QLatin1String("Aluguel")) {
        dlg.informacao(MsgNaoEAluguel);
        return Parada{ResultadoGeracao::Recusado};
    }
    t.inicio = inicio;
    t.fim = fim;
    if (!t.inicio.isValid() || !t.fim.isValid()) {
        dlg.informacao(QStringLiteral("Informe o início e o fim do contrato"));
        return Parada{ResultadoGeracao::Recusado};
    }
    if (t.fim <= t.inicio) {
        dlg.informacao(QStringLiteral("O fim do contrato deve ser posterior ao início.  Nenhuma parcela foi gerada"));
        return Parada{ResultadoGeracao::Recusado};
    }

    t.imovel = std::llround(im.campo(campos::Imoveis::Codigo).asFloat());
    const QVariant existentes = tab.alugueis.banco().valor(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
            .arg(db::identificador(tab.alugueis.tableName()), db::identificador(campos::Alugueis::Imovel)),
        {static_cast<double>(t.imovel)});
    if (existentes.toLongLong() > 0)
        dlg.informacao(QStringLiteral("Este imóvel já consta no controle de aluguéis."));

    if (!dlg.simNao(QStringLiteral("Deseja incluir este imóvel no controle de aluguéis?")))
        return Parada{ResultadoGeracao::Desistiu};

    if (!salvarPendente(im))
        return Parada{ResultadoGeracao::Interrompido};

    t.porcentagem = im.campo(campos::Imoveis::Porcentagem).asFloat();
    t.primeiro = im.campo(campos::Imoveis::Primeiro).asFloat();
    t.iptu = moedaOuVazio(im, campos::Imoveis::Iptu);
    t.condominio = moedaOuVazio(im, campos::Imoveis::Condominio);
    t.adiantado = opcoes.aluguelAdiantado || im.campo(campos::Imoveis::Adiantado).asBoolean();

    // Property tax.
    t.opcaoIptu = opcoes.opcaoIptu;
    if (opcoes.opcaoIptu == OpcaoIptu::Mensal) {
        const auto parcelas =
            dlg.entrada(kTituloIptu, QStringLiteral("Informe o número de parcelas do IPTU"), QStringLiteral("1"));
        if (!parcelas)
            return Parada{ResultadoGeracao::Desistiu};
        const std::optional<int> n = inteiro(*parcelas);
        if (!n) {
            // Not a number: ten instalments, and no start month.
            dlg.informacao(kParcelasInvalidas);
            t.parcelasIptu = 10;
        } else {
            const auto mes = dlg.entrada(kTituloIptu, kPromptMesIptu, QStringLiteral("01"));
            if (!mes)
                return Parada{ResultadoGeracao::Desistiu};
            t.mesIptu = *mes;
            t.parcelasIptu = *n;
            if (*n < 1 || *n > 12) {
                dlg.informacao(kParcelasInvalidas);
                t.parcelasIptu = 10;
            }
        }
    } else {
        const auto mes = dlg.entrada(kTituloIptu, kPromptMesIptu, QStringLiteral("01"));
        if (!mes)
            return Parada{ResultadoGeracao::Desistiu};
        t.mesIptu = *mes;
    }
    return t;
}

bool perguntarPrimeiroMes()
{
    return dialogos().simNao(QStringLiteral("O aluguel do primeiro mês será parcial.  Cobrar a porcentagem no primeiro "
                                            "mês?\n\nSIM: Cobrar a porcentagem no primeiro mês\n\nNÃO: Cobrar a "
                                            "porcentagem no segundo mês"));
}

// One rent and its agency-fee row; false on a veto.
bool gravarAluguel(const TabelasAluguel& tab, const TermosAluguel& t, const AluguelPlanejado& r)
{
    db::Table& c = tab.cDebitos;
    if (!c.append())
        return false;
    c.campo(campos::C_Debitos::Imovel).setAsFloat(static_cast<double>(t.imovel));
    c.campo(campos::C_Debitos::Ano).setAsFloat(r.ano);
    c.campo(campos::C_Debitos::Mes).setAsString(r.mes);
    c.campo(campos::C_Debitos::Descricao).setAsString(QStringLiteral("Comissão da Imobiliária"));
    c.campo(campos::C_Debitos::Vencimento).setAsDate(r.vencimento);
    c.campo(campos::C_Debitos::Valor).setAsCurrency(r.comissao);
    c.campo(campos::C_Debitos::Credito).setAsBoolean(true);
    if (!c.post())
        return false;
    const double codigoComissao = c.campo(campos::C_Debitos::Codigo).asFloat();

    db::Table& a = tab.alugueis;
    if (!a.append())
        return false;
    a.campo(campos::Alugueis::Imovel).setAsFloat(static_cast<double>(t.imovel));
    a.campo(campos::Alugueis::Parcela).setAsString(r.parcela);
    a.campo(campos::Alugueis::Ano).setAsFloat(r.ano);
    a.campo(campos::Alugueis::Mes).setAsString(r.mes);
    a.campo(campos::Alugueis::Vencimento).setAsDate(r.vencimento);
    a.campo(campos::Alugueis::Dt_Cadastro).setAsDate(t.inicio);
    a.campo(campos::Alugueis::Pagar).setAsCurrency(r.pagar);
    if (r.iptu)
        a.campo(campos::Alugueis::Iptu).setAsCurrency(*r.iptu);
    if (!r.descricao.isEmpty())
        a.campo(campos::Alugueis::Descricao).setAsString(r.descricao);
    if (r.condominio)
        a.campo(campos::Alugueis::Cond).setAsCurrency(*r.condominio);
    a.campo(campos::Alugueis::Barras).setAsFloat(r.barras.toDouble());
    a.campo(campos::Alugueis::Cod_CDebito).setAsFloat(codigoComissao);
    return a.post();
}

// After a rollback the tables re-read what is stored.
void reler(const TabelasAluguel& tab)
{
    for (db::Table* t : {&tab.imoveis, &tab.alugueis, &tab.cDebitos}) {
        try {
            if (t->active()) {
                t->cancel();
                t->refresh();
            }
        } catch (...) {
            logerros::registrarIgnorado(QStringLiteral("Gerar aluguéis: desfazer e reler as tabelas"));
        }
    }
}

// The contract's end as stored, read with the property's row held against
// other stations until the transaction ends.
QDate fimArmazenado(db::Table& im, qint64 codigo)
{
    db::Database& banco = im.banco();
    if (db::travarLinhas(banco, im.tableName(), QString::fromLatin1(campos::Imoveis::Codigo),
                         static_cast<double>(codigo)) == 0)
        throw db::Erro(db::TipoErro::RegistroSumiu, QStringLiteral("O imóvel foi excluído em outra estação."));
    db::Query q(banco, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(db::identificador(campos::Imoveis::Fim), db::identificador(im.tableName()),
                                db::identificador(campos::Imoveis::Codigo)));
    q.setTipos(im.definicao());
    q.addBindValue(static_cast<double>(codigo));
    q.open();
    return q.eof() ? QDate() : q.campo(campos::Imoveis::Fim).asDate();
}

// The run: checks and questions, then every row (and the renewal's new end)
// in one transaction, then the success message. A renewal carries the end the
// screen showed (`fimVisto`): when the stored end differs, another station
// renewed (or changed) the contract meanwhile and nothing is written.
ResultadoGeracao executar(const TabelasAluguel& tab, const OpcoesGeracao& opcoes, const QDate& inicio, const QDate& fim,
                          bool renovacao, const QDate& fimVisto = {})
{
    db::Database& banco = tab.alugueis.banco();
    if (&tab.cDebitos.banco() != &banco || &tab.imoveis.banco() != &banco)
        throw std::invalid_argument("GerarControleAluguel: as tabelas devem estar no mesmo banco");

    auto preparo = prepararTermos(tab, opcoes, inicio, fim);
    if (const Parada* p = std::get_if<Parada>(&preparo))
        return p->resultado;
    const TermosAluguel& termos = std::get<TermosAluguel>(preparo);
    const std::vector<AluguelPlanejado> linhas = planejarAlugueis(termos, perguntarPrimeiroMes);

    bool gravado = false;
    try {
        db::Transacao transacao(banco);
        if (renovacao) {
            const QDate armazenado = fimArmazenado(tab.imoveis, termos.imovel);
            if (armazenado != fimVisto) {
                transacao.desfazer();
                reler(tab);
                dialogos().informacao(
                    QStringLiteral("Este contrato já foi renovado ou alterado em outra estação: o fim do contrato "
                                   "passou de %1 para %2.  Nada foi gravado.  Confira os aluguéis do imóvel e, se "
                                   "ainda for preciso, renove de novo a partir do fim atual.")
                        .arg(formato::data(fimVisto), formato::data(armazenado)));
                return ResultadoGeracao::Recusado;
            }
        }
        bool ok = true;
        for (const AluguelPlanejado& r : linhas) {
            if (!(ok = gravarAluguel(tab, termos, r)))
                break;
        }
        if (ok && renovacao) {
            ok = tab.imoveis.edit();
            if (ok) {
                tab.imoveis.campo(campos::Imoveis::Fim).setAsDate(fim);
                ok = tab.imoveis.post();
            }
        }
        if (ok) {
            transacao.confirmar();
            gravado = true;
        }
    } catch (const db::Erro& e) {
        reler(tab);
        dialogos().erro(QStringLiteral("Não foi possível gerar as parcelas do aluguel.  Nada foi gravado.\n") +
                        e.mensagem());
        return ResultadoGeracao::Interrompido;
    } catch (...) {
        reler(tab);
        throw;
    }
    if (!gravado) {
        // A save rule vetoed a row: it has shown its own message.
        reler(tab);
        return ResultadoGeracao::Interrompido;
    }
    dialogos().informacao(kSucesso);
    return ResultadoGeracao::Gerado;
}

} // namespace

ResultadoGeracao GerarControleAluguel(const TabelasAluguel& tabelas, const OpcoesGeracao& opcoes)
{
    db::Table& im = tabelas.imoveis;
    return executar(tabelas, opcoes, im.campo(campos::Imoveis::Inicio).asDate(),
                    im.campo(campos::Imoveis::Fim).asDate(), false);
}

ResultadoGeracao RenovarAluguel(const TabelasAluguel& tabelas, const OpcoesGeracao& opcoes)
{
    Dialogos& dlg = dialogos();
    if (!dlg.simNao(QStringLiteral("Confirma a renovação deste aluguel?")))
        return ResultadoGeracao::Desistiu;
    const auto resposta = dlg.entrada(QStringLiteral("Nivo Profissional"),
                                      QStringLiteral("Informe o número de meses a ser renovado"), QStringLiteral("12"));
    if (!resposta)
        return ResultadoGeracao::Desistiu;
    const std::optional<int> meses = inteiro(*resposta);
    // A renewal by no months or fewer would shorten the contract.
    if (!meses || *meses < 1) {
        dlg.informacao(QStringLiteral("Valor informado é inválido.  Refaça a operação"));
        return ResultadoGeracao::Recusado;
    }
    db::Table& im = tabelas.imoveis;
    if (!salvarPendente(im))
        return ResultadoGeracao::Interrompido;
    // The new period starts the day after the former end (that day was billed by
    // the schedule already generated) and ends n months after it; Inicio itself is
    // never changed.
    const QDate fimAnterior = im.campo(campos::Imoveis::Fim).asDate();
    const QDate novoInicio = fimAnterior.isValid() ? fimAnterior.addDays(1) : QDate();
    const QDate novoFim = fimAnterior.isValid() ? calculames(*meses, fimAnterior) : QDate();
    return executar(tabelas, opcoes, novoInicio, novoFim, true, fimAnterior);
}

} // namespace imoveis
