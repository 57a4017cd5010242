#include "cobranca/boletos/retorno_regras.h"

#include "cobranca/boletos/vinculo_boleto_regras.h"

#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "lots/parcelamento/parcelamento_regras.h"
#include "lots/parcelamento/valor_boleto_regras.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "modelo/vinculo_boletos.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/trava.h"
#include "platform/db/transacao.h"
#include "rentals/alugueis/pagamento_regras.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <cmath>

namespace boletos {

namespace {

namespace P = campos::Parcelamento;

QString semZerosAEsquerda(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() - 1 && s[i] == u'0')
        ++i;
    return s.mid(i).toString();
}

bool soDigitos(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString digitos(const QString& s)
{
    QString r;
    for (const QChar c : s)
        if (c.isDigit())
            r.append(c);
    return r;
}

bool mesmoNumero(const QString& cadastro, const QString& arquivo, const QString& digitoArquivo)
{
    const QString a = semZerosAEsquerda(digitos(cadastro));
    const QString b = semZerosAEsquerda(digitos(arquivo));
    if (b.isEmpty() || b == u"0")
        return true; // the file does not say
    return a == b || a == b + digitos(digitoArquivo) || (a.size() > 1 && a.left(a.size() - 1) == b);
}

// The account of the file: the file's bank, then its agency, account and
// beneficiary code as far as the file carries them.
std::optional<ContaBoleto> contaDoArquivo(db::Database& banco, const TCedente& cedente, QString& erro)
{
    const QString codigo = CodigoBancoFormatado(cedente.ContaBancaria.Banco.Codigo());
    QList<ContaBoleto> candidatas;
    db::Query q(banco, QStringLiteral("SELECT codigo FROM cfgboleto ORDER BY codigo"));
    q.open();
    QList<double> codigos;
    for (; !q.eof(); q.next())
        codigos.append(q.field(0).asFloat());
    q.close();
    for (const double c : codigos)
        if (auto conta = lerConta(banco, c); conta && CodigoBancoFormatado(conta->bancoNumero) == codigo)
            candidatas.append(*conta);
    const TContaBancaria& cb = cedente.ContaBancaria;
    auto filtrar = [&](auto confere) {
        QList<ContaBoleto> r;
        for (const ContaBoleto& c : candidatas)
            if (confere(c))
                r.append(c);
        candidatas = r;
    };
    filtrar([&](const ContaBoleto& c) { return mesmoNumero(c.agencia, cb.CodigoAgencia, cb.DigitoAgencia); });
    filtrar([&](const ContaBoleto& c) { return mesmoNumero(c.conta, cb.NumeroConta, cb.DigitoConta); });
    if (candidatas.size() > 1)
        filtrar([&](const ContaBoleto& c) {
            return mesmoNumero(c.codigoCedente, cedente.CodigoCedente, cedente.DigitoCodigoCedente);
        });
    if (candidatas.size() == 1)
        return candidatas.first();
    const QString descricao = QStringLiteral("banco %1, agência %2, conta %3")
                                  .arg(codigo, cb.CodigoAgencia.trimmed(), cb.NumeroConta.trimmed());
    erro = candidatas.isEmpty()
               ? QStringLiteral("A conta do arquivo de retorno (%1) não está nas configurações dos boletos: nenhum "
                                "título foi baixado.")
                     .arg(descricao)
               : QStringLiteral("Mais de uma conta das configurações dos boletos confere com o arquivo de retorno "
                                "(%1): nenhum título foi baixado.")
                     .arg(descricao);
    return std::nullopt;
}

struct Vinculado {
    qint64 codigo = 0;
    bool pago = false;
    QString cliente;
    QString imovel;
};

// Slips of the account by number.
struct Boleto {
    qint64 codigo = 0;
    bool pago = false;
    Currency valor;
    int abertos = 0;         // open slips of the account carrying the number
    QString sacado;          // the payer's name
    qint64 codigoSacado = 0; // the payer (0: none)
};

QHash<QString, Boleto> boletosDaConta(db::Database& banco, qint64 conta)
{
    QHash<QString, Boleto> r;
    db::Query q(banco,
                QStringLiteral("SELECT b.codigo, b.nossonumero, b.pago, b.valor, c.nome, b.sacado FROM boletos b "
                               "LEFT JOIN clientes c ON c.codigo = b.sacado WHERE b.banco = ? "
                               "ORDER BY b.codigo"));
    q.addBindValue(double(conta));
    q.open();
    for (; !q.eof(); q.next()) {
        Boleto b{q.field(0).asLargeInt(),
                 q.field(2).asBoolean(),
                 Currency::fromDouble(q.field(3).asFloat()).value_or(Currency()),
                 0,
                 q.field(4).asString(),
                 q.field(5).isNull() ? 0 : q.field(5).asLargeInt()};
        const QString k = QString::number(std::llround(q.field(1).asFloat()));
        auto it = r.find(k);
        const int abertos = (it != r.end() ? it->abertos : 0) + (b.pago ? 0 : 1);
        // One open slip and paid ones with its number: the open one is the one the bank paid.
        if (it != r.end() && !it->pago && b.pago) {
            it->abertos = abertos;
            continue;
        }
        b.abertos = abertos;
        r.insert(k, b);
    }
    return r;
}

// Rents or instalments with the tenant's or buyer's name: the query's columns
// are the row's code, its tie (Boleto), its payment date, the name and, for
// rents, the property.
Vinculado vinculado(db::Query& q)
{
    return Vinculado{q.field(0).asLargeInt(), !q.field(2).isNull() && !q.field(2).asString().trimmed().isEmpty(),
                     q.field(3).asString(), q.fieldCount() > 4 ? numeroComoTexto(q.field(4).asFloat()) : QString()};
}

// The rows tied to the slips of one account, by the slip's Codigo.
QHash<qint64, QList<Vinculado>> porBoleto(db::Database& banco, const QString& sql, qint64 conta)
{
    QHash<qint64, QList<Vinculado>> r;
    db::Query q(banco, sql);
    q.addBindValue(double(conta));
    q.open();
    for (; !q.eof(); q.next())
        r[q.field(1).asLargeInt()].append(vinculado(q));
    return r;
}

// The slip's number a returned number stands for; "" with `motivo` when unusable.
QString numeroDoBoleto(const QString& lido, const ContaBoleto& conta, QString& motivo)
{
    const QString t = lido.trimmed();
    if (!soDigitos(t)) {
        motivo = QStringLiteral("nosso número \"%1\" não é um número").arg(t);
        return {};
    }
    const QString codigo = CodigoBancoFormatado(conta.bancoNumero);
    // The digit the engine gives `titulo` (the rule that made the slip) against
    // the one the bank returned; `numero` is the slip's number.
    auto digitoConfere = [&](const TTitulo& titulo, const QString& numero, const QString& noArquivo) {
        QString digito;
        try {
            digito = titulo.DigitoNossoNumero();
        } catch (const ErroBoleto& e) {
            motivo = e.mensagem();
            return false;
        }
        if (digito != noArquivo) {
            motivo = QStringLiteral("dígito do nosso número %1 não confere (%2 no arquivo, %3 calculado)")
                         .arg(numero, noArquivo, digito);
            return false;
        }
        return true;
    };
    if (codigo == u"033") {
        // The number followed by its check digit.
        if (t.size() < 2) {
            motivo = QStringLiteral("nosso número \"%1\" sem dígito").arg(t);
            return {};
        }
        const QString resto = semZerosAEsquerda(t.left(t.size() - 1));
        TTitulo titulo;
        titulo.Cedente.ContaBancaria.Banco.setCodigo(codigo);
        titulo.Cedente.CodigoCedente = conta.codigoCedente;
        titulo.Carteira = conta.carteira;
        titulo.NossoNumero = resto;
        return digitoConfere(titulo, resto, t.right(1)) ? resto : QString();
    }
    if (codigo == u"748") {
        // Sicredi returns year (2), byte (1), sequence (5) and check digit (1);
        // the slip's number is the sequence. The digit depends on the year,
        // the byte and the account's agency, post and account.
        if (t.size() != 9) {
            motivo = QStringLiteral("nosso número \"%1\" não tem os nove dígitos do Sicredi (ano, byte, sequência e "
                                    "dígito)")
                         .arg(t);
            return {};
        }
        const QString sequencia = semZerosAEsquerda(t.mid(3, 5));
        if (t[2] != u'2') {
            // This system numbers its slips with byte 2; another byte is a
            // number the bank or another system issued.
            motivo = QStringLiteral("nosso número %1 não foi emitido por este sistema (byte %2)").arg(t, t.mid(2, 1));
            return {};
        }
        TTitulo titulo;
        TContaBancaria& cb = titulo.Cedente.ContaBancaria;
        cb.Banco.setCodigo(codigo);
        cb.CodigoAgencia = conta.agencia;
        cb.DigitoAgencia = conta.codigoAgencia;
        cb.NumeroConta = conta.conta;
        titulo.Cedente.CodigoCedente = conta.codigoCedente;
        titulo.Carteira = conta.carteira;
        titulo.NossoNumero = sequencia;
        // The number's year is the slip's document year.
        titulo.DataDocumento = QDate(2000 + t.left(2).toInt(), 1, 1);
        return digitoConfere(titulo, sequencia, t.right(1)) ? sequencia : QString();
    }
    if (codigo == u"756") {
        // Sicoob returns the number's eleven digits followed by its check
        // digit, which depends on the account's cooperative and on the
        // beneficiary's code and its digit.
        if (t.size() != 12) {
            motivo = QStringLiteral("nosso número \"%1\" não tem os onze dígitos e o dígito do Sicoob").arg(t);
            return {};
        }
        const QString numero = semZerosAEsquerda(t.left(11));
        TTitulo titulo;
        titulo.Cedente.ContaBancaria.Banco.setCodigo(codigo);
        titulo.Cedente.ContaBancaria.CodigoAgencia = conta.agencia;
        titulo.Cedente.CodigoCedente = conta.codigoCedente;
        titulo.Cedente.DigitoCodigoCedente = conta.digitoCedente;
        titulo.Carteira = conta.carteira;
        titulo.NossoNumero = numero;
        return digitoConfere(titulo, numero, t.right(1)) ? numero : QString();
    }
    if (codigo == u"001" && digitos(conta.convenio).size() == 7 && t.size() >= 17) {
        const QString n = semZerosAEsquerda(t);
        const QString convenio = digitos(conta.convenio);
        if (n.size() == 17 && n.startsWith(convenio))
            return semZerosAEsquerda(n.mid(7));
    }
    return semZerosAEsquerda(t);
}

int gravar(db::Database& banco, const QString& sql, const QVariantList& valores)
{
    return banco.executar(sql, valores);
}

} // namespace

bool ehLiquidacao(TTipoOcorrencia t)
{
    return t == toRetornoLiquidado || t == toRetornoLiquidadoEmCartorio || t == toRetornoLiquidadoSemRegistro ||
           t == toRetornoLiquidadoPorConta;
}

LeituraRetorno lerRetorno(db::Database& banco, const QString& arquivo)
{
    LeituraRetorno r;
    TRemessa remessa;
    remessa.TipoMovimento = tmRetorno;
    remessa.NomeArquivo = arquivo;
    try {
        if (!remessa.LerArquivoRetorno()) {
            // Header and trailer only: the bank had nothing to report.
            if (cnab::LerLinhasArquivo(arquivo).size() == 2) {
                r.valido = true;
                r.semTitulos = true;
                return r;
            }
            r.erro = QStringLiteral("O arquivo de retorno não é válido");
            return r;
        }
    } catch (const ErroBoleto& e) {
        if (e.mensagem().startsWith(u"Nenhum título foi encontrado")) {
            r.valido = true;
            r.semTitulos = true;
            return r;
        }
        r.erro = e.mensagem();
        return r;
    }
    r.valido = true;

    QString erroConta;
    r.conta = contaDoArquivo(banco, remessa.Titulos.Titulo(0).Cedente, erroConta);
    r.erro = erroConta;
    QHash<QString, Boleto> boletos;
    QHash<qint64, QList<Vinculado>> alugueis, parcelas;
    QHash<QString, QList<RegistroSemVinculo>> semVinculo;
    if (r.conta) {
        boletos = boletosDaConta(banco, r.conta->codigo);
        alugueis = porBoleto(banco,
                             QStringLiteral("SELECT a.codigo, a.boleto, a.dt_pagamento, c.nome, a.imovel "
                                            "FROM alugueis a LEFT JOIN imoveis i ON i.codigo = a.imovel "
                                            "LEFT JOIN clientes c ON c.codigo = i.cliente "
                                            "WHERE a.boleto IN (SELECT codigo FROM boletos WHERE banco = ?) "
                                            "ORDER BY a.codigo"),
                             r.conta->codigo);
        parcelas = porBoleto(banco,
                             QStringLiteral("SELECT p.codigo, p.boleto, p.dt_pagamento, c.nome "
                                            "FROM parcelamento p LEFT JOIN lotes_ l ON l.loteamento = "
                                            "p.loteamento AND l.quadra = p.quadra AND l.lote = p.lote "
                                            "LEFT JOIN clientes c ON c.codigo = l.cliente "
                                            "WHERE p.boleto IN (SELECT codigo FROM boletos WHERE banco = ?) "
                                            "ORDER BY p.codigo"),
                             r.conta->codigo);
        semVinculo = registrosSemVinculo(banco);
    }

    QHash<qint64, int> liquidados; // slip -> index of its first liquidation in the file
    for (const TTitulo& t : remessa.Titulos) {
        TituloRetorno tr;
        tr.numeroArquivo = (t.NossoNumeroRetorno.isEmpty() ? t.NossoNumero : t.NossoNumeroRetorno).trimmed();
        tr.ocorrencia = t.TipoOcorrencia;
        tr.data = t.DataCredito.isValid() ? t.DataCredito : t.DataOcorrencia;
        tr.valor = t.ValorRecebido;
        if (!ehLiquidacao(t.TipoOcorrencia)) {
            tr.desfecho = Desfecho::OutraOcorrencia;
            tr.motivo = TextoTipoOcorrencia(t.TipoOcorrencia);
            tr.nossoNumero = semZerosAEsquerda(t.NossoNumero.trimmed());
            r.titulos.append(tr);
            continue;
        }
        if (!r.conta) {
            tr.desfecho = Desfecho::NaoEncontrado;
            tr.motivo = erroConta;
            tr.nossoNumero = semZerosAEsquerda(t.NossoNumero.trimmed());
            r.titulos.append(tr);
            continue;
        }
        QString motivo;
        tr.nossoNumero = numeroDoBoleto(tr.numeroArquivo, *r.conta, motivo);
        if (tr.nossoNumero.isEmpty()) {
            tr.desfecho = Desfecho::Rejeitado;
            tr.motivo = motivo;
            r.titulos.append(tr);
            continue;
        }
        const auto b = boletos.constFind(tr.nossoNumero);
        if (b == boletos.constEnd()) {
            tr.desfecho = Desfecho::NaoEncontrado;
            tr.motivo = QStringLiteral("nenhum boleto da conta tem este nosso número");
            r.titulos.append(tr);
            continue;
        }
        tr.boleto = b->codigo;
        // The rows tied to the slip; one slip pays at most one row.
        const QList<Vinculado> doAluguel = alugueis.value(b->codigo);
        const QList<Vinculado> daParcela = parcelas.value(b->codigo);
        QString recusa, fechamento;
        if (b->abertos > 1) {
            recusa = QStringLiteral("o nosso número %1 está em %2 boletos em aberto desta conta e o arquivo não diz "
                                    "qual deles foi pago; confira com o banco e baixe o boleto certo pelo \"Boleto "
                                    "Pago\"")
                         .arg(tr.nossoNumero)
                         .arg(b->abertos);
        } else if (doAluguel.size() + daParcela.size() > 1) {
            recusa = motivoVariosVinculos(tr.nossoNumero, int(doAluguel.size()), int(daParcela.size()));
        } else if (doAluguel.isEmpty() && daParcela.isEmpty()) {
            // Only the payer's own rows holding the number count for the slip;
            // without any, it is a slip of no row, and the list says so.
            const RegistrosDoNumero registros = separarPorSacado(semVinculo.value(tr.nossoNumero), b->codigoSacado);
            if (!registros.doSacado.isEmpty()) {
                recusa = motivoSemVinculo(tr.nossoNumero, b->sacado, registros.doSacado, registros.deOutros);
                if (recusa.isEmpty())
                    fechamento = textoFechamento(tr.nossoNumero, registros.doSacado, registros.deOutros);
            } else {
                tr.cliente = b->sacado.simplified();
                tr.semRegistro = textoSemRegistro(tr.nossoNumero, registros.deOutros);
            }
        } else if (!doAluguel.isEmpty()) {
            tr.aluguel = doAluguel.first().codigo;
            tr.cliente = doAluguel.first().cliente;
            tr.imovel = doAluguel.first().imovel;
        } else {
            tr.parcela = daParcela.first().codigo;
            tr.cliente = daParcela.first().cliente;
        }
        if (const auto primeiro = liquidados.constFind(b->codigo); primeiro != liquidados.constEnd()) {
            // The bank cannot pay one slip twice: the second line is listed, its amount left out.
            tr.desfecho = Desfecho::Duplicado;
            tr.motivo = QStringLiteral("nosso número repetido neste arquivo; o valor desta linha (%1) não foi "
                                       "considerado")
                            .arg(tr.valor.toStringReais());
            r.titulos.append(tr);
            continue;
        }
        liquidados.insert(b->codigo, int(r.titulos.size()));
        if (b->pago) {
            tr.desfecho = Desfecho::JaBaixado;
        } else if (!recusa.isEmpty()) {
            tr.desfecho = Desfecho::Rejeitado;
            tr.motivo = recusa;
        } else if (!tr.data.isValid()) {
            tr.desfecho = Desfecho::Rejeitado;
            tr.motivo = QStringLiteral("o arquivo não traz a data do pagamento");
        } else {
            tr.desfecho = Desfecho::Baixar;
            tr.fecharSemVinculo = !fechamento.isEmpty();
            tr.motivo = fechamento;
            if (tr.valor <= Currency())
                tr.valor = b->valor; // the file carries no amount: the slip's
        }
        r.titulos.append(tr);
    }
    return r;
}

namespace {

// Marks the slip paid unless it is paid already (another station's settlement
// of the same file, or "Boleto Pago"): the condition is in the statement, so
// of two stations only the first one's write counts.
bool marcarSeAberto(db::Database& banco, qint64 boleto)
{
    return banco.executar(QStringLiteral("UPDATE boletos SET pago = ? WHERE codigo = ? AND (pago IS NULL OR pago = ?)"),
                          {true, double(boleto), false}) > 0;
}

// Holds the rent or the instalment the title pays, in the caller's
// transaction, before its slip is touched: the order the ledger's reversal and
// "Boleto Pago" hold them in (the row, then the slip), so that a reversal or
// "Boleto Pago" of the same rent at another station waits for this
// settlement, or this one for it, and never both for each other. What follows
// reads the row and the slip again under these locks (only an open slip is
// marked, only what is still unpaid is paid).
void travarLinhaDoTitulo(db::Database& banco, const TituloRetorno& t)
{
    if (t.aluguel)
        db::travarLinhas(banco, QString::fromLatin1(campos::Alugueis::TABELA),
                         QString::fromLatin1(campos::Alugueis::Codigo), double(*t.aluguel));
    if (t.parcela)
        db::travarLinhas(banco, QString::fromLatin1(P::TABELA), QString::fromLatin1(P::Codigo), double(*t.parcela));
}

QString baixadoPorOutra()
{
    return QStringLiteral("baixado por outra estação ao mesmo tempo");
}

// Closes a slip tied to no row whose number only paid untied rows hold,
// paying nothing, in the caller's transaction: those rows locked and read
// again (a reversal at another station may have reopened one meanwhile).
std::pair<Desfecho, QString> fecharSemVinculo(db::Database& banco, const TituloRetorno& t)
{
    const Vinculados v = vinculadosAoBoletoTravados(banco, t.boleto);
    if (!v.soFechar())
        return {Desfecho::Rejeitado,
                v.recusa.isEmpty() ? QStringLiteral("o aluguel ou a parcela deste boleto foi alterado em outra estação "
                                                    "enquanto isso; leia o retorno de novo")
                                   : v.recusa};
    if (!marcarSeAberto(banco, t.boleto))
        return {Desfecho::JaBaixado, baixadoPorOutra()};
    return {Desfecho::Baixado, textoFechamento(t.nossoNumero, v.semVinculo, v.deOutros)};
}

// What the rent's or the instalment's payment answered, as the title's outcome.
enum class Pagamento { Pago, JaPago, NaoPago };

// A rent whose slip the bank settled remembers it (with the commission the
// settlement booked, if any), so that the ledger's reversal tells the clerk
// the slip stays paid at the bank and takes that commission back. Inside the
// caller's transaction.
void lembrarRetorno(TdmDados& dm, const TituloRetorno& t, const alugueis::ComissaoDoBoleto& comissao = {})
{
    if (t.aluguel)
        alugueis::gravarMovimento(
            dm, *t.aluguel,
            {.operacao = alugueis::OperacaoRetorno,
             .cDebito = comissao.cDebito,
             .comissao = comissao.valor,
             .recebido = comissao.levou}); // what the slip carried, when this settlement paid the rent
}

// The rent or instalment the title pays when it already has a payment date,
// read in the caller's transaction after travarLinhaDoTitulo.
std::optional<TituloRetorno::PagoAntes> pagoAntesDoTitulo(db::Database& banco, const TituloRetorno& t)
{
    const bool aluguel = t.aluguel.has_value();
    if (!aluguel && !t.parcela)
        return std::nullopt;
    db::Query q(banco, aluguel ? QStringLiteral("SELECT dt_pagamento, CAST(pago AS DOUBLE PRECISION), mes, ano, imovel "
                                                "FROM alugueis WHERE codigo = ?")
                               : QStringLiteral("SELECT dt_pagamento, CAST(pago AS DOUBLE PRECISION), parcela FROM "
                                                "parcelamento WHERE codigo = ?"));
    q.addBindValue(double(aluguel ? *t.aluguel : *t.parcela));
    q.open();
    if (q.eof())
        return std::nullopt;
    const QDate data = q.field(0).asDate();
    if (encargos::semPagamento(data))
        return std::nullopt;
    TituloRetorno::PagoAntes p;
    p.data = data;
    p.valor = q.field(1).isNull() ? Currency() : Currency::fromDouble(q.field(1).asFloat()).value_or(Currency());
    p.registro = aluguel ? QStringLiteral("o aluguel de %1/%2 do imóvel %3")
                               .arg(q.field(2).asString(), QString::number(q.field(3).asLargeInt()),
                                    numeroComoTexto(q.field(4).asFloat()))
                         : QStringLiteral("a parcela %1").arg(q.field(2).asString());
    return p;
}

QString textoPagoDuasVezes(const TituloRetorno& t, const TituloRetorno::PagoAntes& a)
{
    return QStringLiteral("o banco pagou %1 em %2, mas %3 já estava %4 em %5 (%6): o pagador pagou duas vezes; o "
                          "pagamento registrado antes foi mantido")
        .arg(t.valor.toStringReais(), t.data.toString(QStringLiteral("dd/MM/yyyy")), a.registro,
             t.parcela ? QStringLiteral("paga") : QStringLiteral("pago"), a.data.toString(QStringLiteral("dd/MM/yyyy")),
             a.valor.toStringReais());
}

QString textoBaixaDiferente(const parcelamento::DiferencaBoleto& d, Currency baixadaPor)
{
    return QStringLiteral("valor diferente do que a parcela deve: %1; a parcela foi baixada por %2, o valor pago ao "
                          "banco")
        .arg(parcelamento::textoDiferenca(d), baixadaPor.toStringReais());
}

// A payment made before (at the counter) is kept and only the slip is marked;
// `jaPago` and `naoPago` are the reasons shown for that title.
void aplicarPagamento(TdmDados& dm, TituloRetorno& t, ResultadoBaixa& r, bool porOutra, Pagamento pagamento,
                      const QString& jaPago, const QString& naoPago)
{
    db::Database& banco = dm.banco();
    if (porOutra) {
        t.desfecho = Desfecho::JaBaixado;
        t.motivo = baixadoPorOutra();
    } else if (pagamento == Pagamento::Pago) {
        t.desfecho = Desfecho::Baixado;
        ++r.baixados;
    } else if (pagamento == Pagamento::JaPago) {
        db::Transacao transacao(banco);
        travarLinhaDoTitulo(banco, t);
        const bool marcado = marcarSeAberto(banco, t.boleto);
        std::optional<TituloRetorno::PagoAntes> antes;
        if (marcado) {
            lembrarRetorno(dm, t);
            antes = pagoAntesDoTitulo(banco, t);
        }
        transacao.confirmar();
        if (marcado) {
            t.desfecho = Desfecho::Baixado;
            t.pagoAntes = antes;
            t.motivo = antes ? textoPagoDuasVezes(t, *antes) : jaPago;
            ++r.baixados;
        } else {
            t.desfecho = Desfecho::JaBaixado;
            t.motivo = baixadoPorOutra();
        }
    } else {
        t.desfecho = Desfecho::NaoPago;
        t.motivo = naoPago;
    }
}

} // namespace

ResultadoBaixa baixarSemRecibos(TdmDados& dm, LeituraRetorno& leitura)
{
    ResultadoBaixa r;
    db::Database& banco = dm.banco();
    // The outcomes, applied once everything is committed.
    QList<std::pair<TituloRetorno*, std::pair<Desfecho, QString>>> desfechos;
    // Paid twice, or an instalment closed at another amount than it owes.
    QList<std::tuple<TituloRetorno*, std::optional<TituloRetorno::PagoAntes>, QString>> alertas;
    try {
        db::Transacao transacao(banco);
        for (TituloRetorno& t : leitura.titulos) {
            if (t.desfecho != Desfecho::Baixar)
                continue;
            if (t.fecharSemVinculo) {
                const auto d = fecharSemVinculo(banco, t);
                desfechos.append({&t, d});
                if (d.first == Desfecho::Baixado)
                    ++r.baixados;
                continue;
            }
            travarLinhaDoTitulo(banco, t);
            if (!marcarSeAberto(banco, t.boleto)) {
                desfechos.append({&t, {Desfecho::JaBaixado, baixadoPorOutra()}});
                continue;
            }
            const QVariantList valores{t.data, QVariant::fromValue(t.valor)};
            // Only what is still unpaid: a rent or instalment paid at the counter keeps its payment.
            QStringList mantidos;
            // Held above: what it stands at now.
            const std::optional<TituloRetorno::PagoAntes> antes = pagoAntesDoTitulo(banco, t);
            QString diferenca;
            if (t.parcela && !antes)
                if (const auto d = parcelamento::diferencaDoBoleto(dm, *t.parcela, t.boleto))
                    diferenca = textoBaixaDiferente(*d, t.valor);
            if (antes || !diferenca.isEmpty())
                alertas.append({&t, antes, diferenca});
            if (t.parcela && gravar(banco,
                                    QStringLiteral("UPDATE parcelamento SET dt_pagamento = ?, pago = ? WHERE codigo = "
                                                   "? AND dt_pagamento IS NULL"),
                                    valores + QVariantList{double(*t.parcela)}) == 0)
                mantidos << QStringLiteral("parcela já paga antes; o pagamento registrado foi mantido");
            else if (!diferenca.isEmpty())
                mantidos << diferenca;
            if (t.aluguel) {
                if (gravar(banco,
                           QStringLiteral("UPDATE alugueis SET dt_pagamento = ?, pago = ? WHERE codigo = ? AND "
                                          "dt_pagamento IS NULL"),
                           valores + QVariantList{double(*t.aluguel)}) == 0) {
                    mantidos << QStringLiteral("aluguel já recebido antes; o pagamento registrado foi mantido");
                    lembrarRetorno(dm, t);
                } else {
                    // The commission it books is recorded with the rent, for the reversal.
                    lembrarRetorno(dm, t, alugueis::comissaoDaBaixaPorBoleto(dm, *t.aluguel, t.boleto, t.valor));
                }
            }
            desfechos.append({&t, {Desfecho::Baixado, mantidos.join(QStringLiteral("; "))}});
            ++r.baixados;
        }
        transacao.confirmar();
    } catch (const db::Erro& e) {
        logerros::registrarErro(e.textoCompleto());
        r.erro = e.mensagem();
        r.baixados = 0;
        return r;
    }
    for (auto& [t, d] : desfechos) {
        t->desfecho = d.first;
        t->motivo = d.second;
    }
    for (auto& [t, antes, diferenca] : alertas) {
        t->pagoAntes = antes;
        t->diferenca = diferenca;
        if (antes)
            t->motivo = textoPagoDuasVezes(*t, *antes);
    }
    r.ok = true;
    return r;
}

ResultadoBaixa baixarComRecibos(TdmDados& dm, LeituraRetorno& leitura, const ContextoRecibos& contexto)
{
    ResultadoBaixa r;
    r.ok = true;
    db::Database& banco = dm.banco();
    for (TituloRetorno& t : leitura.titulos) {
        if (t.desfecho != Desfecho::Baixar)
            continue;
        // Set by the payment's own transaction when the slip was settled meanwhile.
        bool porOutra = false;
        auto marcarNoPagamento = [&] {
            if (!marcarSeAberto(banco, t.boleto)) {
                porOutra = true;
                throw db::Erro(
                    db::TipoErro::RegistroSumiu,
                    QStringLiteral("O boleto de nosso número %1 já foi baixado por outra estação.").arg(t.nossoNumero));
            }
            lembrarRetorno(dm, t);
        };
        try {
            if (t.aluguel) {
                if (contexto.avisar)
                    contexto.avisar(QStringLiteral("Boleto a ser tratado Nosso Número: %1\rImóvel: %2\rPagador: %3")
                                        .arg(t.nossoNumero, t.imovel, t.cliente));
                alugueis::ContextoLedger ledger;
                ledger.dataPagamento = t.data;
                ledger.imprimir = contexto.imprimir;
                ledger.dentroDaTransacao = marcarNoPagamento;
                const alugueis::ResultadoPagamento p = alugueis::registrarPagamento(dm, *t.aluguel, ledger);
                using S = alugueis::SituacaoPagamento;
                aplicarPagamento(dm, t, r, porOutra,
                                 p.situacao == S::Pago         ? Pagamento::Pago
                                 : p.situacao == S::JaRecebido ? Pagamento::JaPago
                                                               : Pagamento::NaoPago,
                                 QStringLiteral("aluguel já recebido antes; o pagamento registrado foi mantido"),
                                 p.situacao == S::Desistiu ? QStringLiteral("pagamento do aluguel cancelado")
                                                           : QStringLiteral("pagamento do aluguel não registrado"));
                continue;
            }
            if (t.parcela) {
                db::Table& parcelas = *dm.TblParcelamento;
                if (!parcelas.active())
                    parcelas.open();
                parcelamento::Pagamento pg;
                pg.codigo = *t.parcela;
                pg.pago = t.valor;
                pg.data = t.data;
                pg.dentroDaTransacao = marcarNoPagamento;
                // What the slip asks against what the instalment owes, before it is paid.
                const std::optional<parcelamento::DiferencaBoleto> diferenca =
                    parcelamento::diferencaDoBoleto(dm, *t.parcela, t.boleto);
                const parcelamento::ResultadoPagamento p = parcelamento::registrarPagamento(dm, parcelas, pg);
                if (p.estado == parcelamento::ResultadoPagamento::Estado::Pago && diferenca) {
                    t.diferenca = textoBaixaDiferente(*diferenca, t.valor);
                    t.motivo = t.diferenca;
                }
                using E = parcelamento::ResultadoPagamento::Estado;
                aplicarPagamento(dm, t, r, porOutra,
                                 p.estado == E::Pago     ? Pagamento::Pago
                                 : p.estado == E::JaPago ? Pagamento::JaPago
                                                         : Pagamento::NaoPago,
                                 QStringLiteral("parcela já paga antes; o pagamento registrado foi mantido"),
                                 QStringLiteral("pagamento da parcela não registrado"));
                continue;
            }
            if (t.fecharSemVinculo) {
                db::Transacao transacao(banco);
                const auto [desfecho, motivo] = fecharSemVinculo(banco, t);
                transacao.confirmar();
                t.desfecho = desfecho;
                t.motivo = motivo;
                if (desfecho == Desfecho::Baixado)
                    ++r.baixados;
                continue;
            }
            if (contexto.avisar)
                contexto.avisar(
                    QStringLiteral("Nosso Número %1 não encontrado na lista de aluguéis").arg(t.nossoNumero));
            // A slip tied to no rent or instalment.
            if (marcarSeAberto(banco, t.boleto)) {
                t.desfecho = Desfecho::Baixado;
                ++r.baixados;
            } else {
                t.desfecho = Desfecho::JaBaixado;
                t.motivo = baixadoPorOutra();
            }
        } catch (const db::Erro& e) {
            logerros::registrarErro(e.textoCompleto());
            t.desfecho = Desfecho::NaoPago;
            t.motivo = e.mensagem();
            r.ok = false;
            r.erro = e.mensagem();
        }
    }
    return r;
}

int naoBaixados(const LeituraRetorno& leitura)
{
    int n = 0;
    for (const TituloRetorno& t : leitura.titulos)
        if (ehLiquidacao(t.ocorrencia) && t.desfecho != Desfecho::Baixado && t.desfecho != Desfecho::JaBaixado)
            ++n;
    return n;
}

namespace {

// What a return paid twice or closed at another amount, for the closing message.
QString alertasDaBaixa(const LeituraRetorno& leitura)
{
    int duasVezes = 0, diferentes = 0;
    Currency dobrado;
    for (const TituloRetorno& t : leitura.titulos) {
        if (t.desfecho != Desfecho::Baixado)
            continue;
        if (t.pagoAntes) {
            ++duasVezes;
            dobrado += t.valor;
        } else if (!t.diferenca.isEmpty()) {
            ++diferentes;
        }
    }
    QStringList r;
    if (duasVezes > 0)
        r << QStringLiteral("Atenção: %1 boleto(s) pago(s) pelo banco de parcela ou aluguel que já estava pago: %2 "
                            "recebido(s) duas vezes. Veja na lista, em \"PAGOS DUAS VEZES\", o valor e o pagador, "
                            "para devolver ou compensar.")
                 .arg(duasVezes)
                 .arg(dobrado.toStringReais());
    if (diferentes > 0)
        r << QStringLiteral("Atenção: %1 parcela(s) baixada(s) por valor diferente do que deve(m). Veja na lista a "
                            "diferença de cada uma.")
                 .arg(diferentes);
    return r.join(QLatin1Char('\n'));
}

} // namespace

QString mensagemBaixa(const LeituraRetorno& leitura)
{
    int baixados = 0;
    for (const TituloRetorno& t : leitura.titulos)
        if (t.desfecho == Desfecho::Baixado && !t.pagoAntes)
            ++baixados;
    const int faltam = naoBaixados(leitura);
    const QString alertas = alertasDaBaixa(leitura);
    if (!alertas.isEmpty()) {
        QString r = QStringLiteral("Baixa realizada");
        if (baixados > 0)
            r += QStringLiteral(": %1 título(s) baixado(s)").arg(baixados);
        if (faltam > 0)
            r += (baixados > 0 ? QStringLiteral(" e ") : QStringLiteral(": ")) +
                 QStringLiteral("%1 título(s) não baixado(s) (veja na lista o motivo de cada um)").arg(faltam);
        return r + QStringLiteral(".\n") + alertas;
    }
    if (faltam == 0 && baixados == 0) {
        // Nothing settled and nothing failed: say why nothing changed.
        int jaBaixados = 0;
        for (const TituloRetorno& t : leitura.titulos)
            if (t.desfecho == Desfecho::JaBaixado)
                ++jaBaixados;
        if (jaBaixados > 0)
            return QStringLiteral("Nenhum título foi baixado: %1 título(s) deste arquivo já tinha(m) sido baixado(s) "
                                  "anteriormente (o arquivo já foi lido). Nada foi alterado.")
                .arg(jaBaixados);
        return QStringLiteral("Nenhum título foi baixado: o arquivo não traz nenhuma liquidação. Nada foi alterado.");
    }
    if (faltam == 0)
        return QStringLiteral("Baixa realizada com sucesso");
    if (baixados == 0)
        return QStringLiteral("Nenhum título foi baixado: %1 título(s) não baixado(s). Veja na lista o motivo de cada "
                              "um.")
            .arg(faltam);
    return QStringLiteral("Baixa incompleta: %1 título(s) baixado(s) e %2 título(s) não baixado(s). Veja na lista "
                          "o motivo de cada um.")
        .arg(baixados)
        .arg(faltam);
}

QString textoDesfecho(const TituloRetorno& t)
{
    auto com = [&](const QString& s) { return t.motivo.isEmpty() ? s : s + QStringLiteral(": ") + t.motivo; };
    switch (t.desfecho) {
    case Desfecho::Baixar:
        return QStringLiteral("a baixar");
    case Desfecho::Baixado:
        return com(QStringLiteral("baixado"));
    case Desfecho::JaBaixado:
        return com(QStringLiteral("já baixado anteriormente"));
    case Desfecho::Duplicado:
        return com(QStringLiteral("duplicado"));
    case Desfecho::NaoEncontrado:
        return com(QStringLiteral("não encontrado"));
    case Desfecho::Rejeitado:
        return com(QStringLiteral("rejeitado"));
    case Desfecho::OutraOcorrencia:
        return com(QStringLiteral("outra ocorrência"));
    case Desfecho::NaoPago:
        return com(QStringLiteral("não baixado"));
    }
    return {};
}

QStringList linhasVinculo(const LeituraRetorno& leitura)
{
    QStringList r;
    QStringList duasVezes;
    for (const TituloRetorno& t : leitura.titulos) {
        const QString numero =
            QStringLiteral("Nosso Número:") + (t.nossoNumero.isEmpty() ? t.numeroArquivo : t.nossoNumero);
        if (t.desfecho == Desfecho::Baixado && t.pagoAntes) {
            // Apart from the settled titles: money that came in twice.
            duasVezes << numero + QStringLiteral(" - ") + t.motivo;
            duasVezes << QStringLiteral("Pagador:") + t.cliente;
            duasVezes << QString();
            continue;
        }
        r << numero + QStringLiteral(" - ") + textoDesfecho(t);
        if (!t.semRegistro.isEmpty())
            r << QStringLiteral("Cliente:") + (t.cliente.isEmpty() ? QStringLiteral("boleto sem sacado") : t.cliente) +
                     QStringLiteral(" - ") + t.semRegistro;
        else if (!t.cliente.isEmpty())
            r << QStringLiteral("Cliente:") + t.cliente;
        r << QString();
    }
    if (!duasVezes.isEmpty())
        r << QStringLiteral("PAGOS DUAS VEZES (o banco pagou o boleto de parcela ou aluguel que já estava pago):")
          << duasVezes;
    return r;
}

} // namespace boletos
