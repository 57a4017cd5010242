#include "rentals/pessoas/clientes_regras.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm_banco.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QList>
#include <cmath>

namespace clientes {

namespace C = campos::Clientes;
namespace I = campos::Imoveis;

namespace {

QList<int> digitos(const QString& texto, int primeiros)
{
    QList<int> d;
    for (const QChar c : texto.left(primeiros))
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d << c.digitValue();
    return d;
}

int digitoVerificador(int soma)
{
    const int d = 11 - soma % 11;
    return d >= 10 ? 0 : d;
}

Veredito verificar(const QList<int>& d, int base, const QList<int>& pesos1, const QList<int>& pesos2)
{
    if (d.size() < base)
        return Veredito::Nenhum;
    if (d.size() < base + 2)
        return Veredito::Invalido;
    int s1 = 0, s2 = 0;
    for (int i = 0; i < base; ++i) {
        s1 += pesos1[i] * d[i];
        s2 += pesos2[i] * d[i];
    }
    const int d1 = digitoVerificador(s1);
    const int d2 = digitoVerificador(s2 + 2 * d1);
    return d1 == d[base] && d2 == d[base + 1] ? Veredito::Valido : Veredito::Invalido;
}

bool vazio(const db::Field& f)
{
    return f.isNull() || f.asString().trimmed().isEmpty();
}

qint64 contar(db::Database& banco, const QString& sql, const QVariantList& valores)
{
    return banco.valor(sql, valores).toLongLong();
}

} // namespace

bool ehJuridica(const QString& pessoa)
{
    return pessoa.startsWith(QLatin1Char('1'));
}

bool ehFisica(const QString& pessoa)
{
    return pessoa.startsWith(QLatin1Char('0'));
}

Veredito verificarCpf(const QString& texto)
{
    return verificar(digitos(texto, 14), 9, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3});
}

Veredito verificarCnpj(const QString& texto)
{
    return verificar(digitos(texto, 18), 12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                     {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3});
}

bool ValidaCPF(const QString& texto)
{
    return verificarCpf(texto) == Veredito::Valido;
}

bool ValidaCNPJ(const QString& texto)
{
    return verificarCnpj(texto) == Veredito::Valido;
}

QString mensagemDocumento(const QString& pessoa, const QString& numero)
{
    if (ehFisica(pessoa))
        return verificarCpf(numero) == Veredito::Invalido ? QStringLiteral("CPF inválido") : QString();
    if (ehJuridica(pessoa))
        return verificarCnpj(numero) == Veredito::Invalido ? QStringLiteral("CNPJ inválido") : QString();
    return {};
}

QString mascaraDocumento(const QString& pessoa)
{
    if (ehJuridica(pessoa))
        return QStringLiteral("99.999.999/9999-99");
    if (ehFisica(pessoa))
        return QStringLiteral("999.999.999-99");
    return {};
}

QString rotuloRg(const QString& pessoa)
{
    if (ehJuridica(pessoa))
        return QStringLiteral("C. Social");
    // A person's identity card reads "R.G." whatever the type, before and
    // after a save (it was shortened to "Rg" once the type was known).
    return QStringLiteral("R.G.");
}

Resultado salvar(db::Table& t)
{
    Dialogos& dlg = dialogos();
    db::Database& banco = t.banco();
    db::Field& codigo = t.campo(C::Codigo);
    const QString nome = t.campo(C::Nome).asString();
    const bool novo = t.state() == db::Estado::Insercao;

    // A code typed for a new person that another person of another name holds.
    if (novo && !vazio(codigo)) {
        try {
            if (contar(banco,
                       QStringLiteral("SELECT COUNT(*) FROM clientes WHERE codigo = ? AND COALESCE(nome, '') <> ?"),
                       {codigo.asFloat(), nome}) > 0) {
                dlg.erro(MsgCodigoUsado);
                codigo.clear();
                return Resultado::Recusado;
            }
        } catch (const db::Erro& e) {
            // The screen carries on as it was; the failure goes to the error log.
            logerros::registrarErro(e.textoCompleto());
        }
    }
    // Another person of the same name.
    try {
        const double proprio = vazio(codigo) ? std::nan("") : codigo.asFloat();
        QString sql = QStringLiteral("SELECT COUNT(*) FROM clientes WHERE nivo_dobra(nome) = nivo_dobra(?)");
        QVariantList valores{nome};
        if (!std::isnan(proprio)) {
            sql += QStringLiteral(" AND (codigo IS NULL OR codigo <> ?)");
            valores << proprio;
        }
        if (!nome.isEmpty() && contar(banco, sql, valores) > 0 && dlg.simNao(PerguntaDuplicado)) {
            t.cancel();
            return Resultado::Desistiu;
        }
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }

    const bool tomarCodigo = vazio(codigo);
    try {
        db::Transacao transacao(banco);
        if (tomarCodigo) {
            const double novoCodigo = dmbanco::proximoCodigo(banco, QString::fromLatin1(C::TABELA));
            if (novoCodigo <= 0) {
                dlg.informacao(MsgCodigoInvalido);
                return Resultado::Recusado;
            }
            codigo.setAsFloat(novoCodigo);
        }
        if (vazio(codigo)) {
            dlg.informacao(MsgCodigoNulo);
            return Resultado::Recusado;
        }
        if (!t.post()) {
            // A save rule refused it, with its own message.
            if (tomarCodigo && t.state() != db::Estado::Navegacao)
                codigo.clear();
            return Resultado::Recusado;
        }
        transacao.confirmar();
    } catch (const db::Erro& e) {
        if (tomarCodigo && t.state() != db::Estado::Navegacao)
            codigo.clear();
        dlg.erro(e.mensagem());
        return Resultado::Recusado;
    }
    return Resultado::Feito;
}

QStringList referenciasDaPessoa(db::Database& banco, int codigo)
{
    QStringList linhas;
    const QVariantList p{codigo};
    // Rows of the properties he owns.
    struct Filha {
        const char* tabela;
        const char* coluna;
        const char* nome;
    };
    static const Filha filhas[] = {
        {"alugueis", "imovel", "aluguel(is)"},
        {"c_debitos", "imovel", "lançamento(s) da imobiliária"},
        {"financiamento", "imovel", "parcela(s) de financiamento"},
        {"comissao", "imovel", "comissão(ões)"},
        {"visita", "imovel", "visita(s)"},
    };
    for (const Filha& f : filhas) {
        const qint64 n = contar(banco,
                                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN "
                                               "(SELECT codigo FROM imoveis WHERE proprietario = ?)")
                                    .arg(QLatin1String(f.tabela), QLatin1String(f.coluna)),
                                p);
        if (n > 0)
            linhas << QStringLiteral("%1 %2 de imóveis deste cliente").arg(n).arg(QString::fromUtf8(f.nome));
    }
    struct Papel {
        const char* sql;
        const char* nome;
    };
    static const Papel papeis[] = {
        {"SELECT COUNT(*) FROM imoveis WHERE cliente = ? AND COALESCE(proprietario, -1) <> ?",
         "imóvel(is) em que é locatário/cliente"},
        {"SELECT COUNT(*) FROM imoveis WHERE fiador = ? AND COALESCE(proprietario, -1) <> ?",
         "imóvel(is) em que é fiador"},
        {"SELECT COUNT(*) FROM lotes_ WHERE cliente = ?", "lote(s) comprado(s)"},
        {"SELECT COUNT(*) FROM contrato WHERE (cliente = ? OR fiador = ? OR locador = ? OR vendedor = ? "
         "OR comprador = ?)",
         "contrato(s)"},
        {"SELECT COUNT(*) FROM promissoria WHERE favorecido = ? AND quemfavorecido = 1",
         "nota(s) promissória(s) a seu favor"},
    };
    for (const Papel& pp : papeis) {
        const QString sql = QString::fromUtf8(pp.sql);
        const QVariantList valores(sql.count(QLatin1Char('?')), codigo);
        const qint64 n = contar(banco, sql, valores);
        if (n > 0)
            linhas << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(pp.nome));
    }
    return linhas;
}

Resultado excluir(db::Table& clientes, db::Table& imoveis)
{
    Dialogos& dlg = dialogos();
    if (clientes.isEmpty())
        return Resultado::Desistiu;
    if (!dlg.okCancelar(QStringLiteral("Posso excluir este registro?")))
        return Resultado::Desistiu;
    if (!dlg.okCancelar(PerguntaExcluirImoveis))
        return Resultado::Desistiu;
    db::Database& banco = clientes.banco();
    const db::Field& fc = clientes.campo(C::Codigo);
    const bool semCodigo = vazio(fc);
    const int codigo = semCodigo ? 0 : int(std::floor(fc.asFloat()));
    try {
        const QStringList refs = semCodigo ? QStringList() : referenciasDaPessoa(banco, codigo);
        if (!refs.isEmpty()) {
            dlg.aviso(QStringLiteral("Este cliente não pode ser excluído, pois ainda há registros que se referem a "
                                     "ele:\n") +
                      refs.join(QLatin1Char('\n')));
            return Resultado::Recusado;
        }
    } catch (const db::Erro& e) {
        dlg.erro(e.mensagem());
        return Resultado::Recusado;
    }

    // The owned properties are reached through the table object whatever the
    // screen filters; its filter comes back afterwards.
    const QString filtro = imoveis.filter();
    const bool filtrado = imoveis.filtered();
    bool feito = false;
    try {
        db::Transacao transacao(banco);
        bool ok = true;
        if (!semCodigo) {
            QList<double> codigos;
            {
                db::Query q(banco, QStringLiteral("SELECT codigo FROM imoveis WHERE proprietario = ? ORDER BY codigo"));
                q.addBindValue(codigo);
                for (q.open(); !q.eof(); q.next())
                    codigos << q.field(0).asFloat();
            }
            if (!codigos.isEmpty())
                imoveis.limparFiltro();
            for (double im : codigos) {
                banco.executar(QStringLiteral("DELETE FROM fotos WHERE imovel = ?"), {im});
                banco.executar(QStringLiteral("DELETE FROM videos WHERE imovel = ?"), {im});
                if (imoveis.locate(QString::fromLatin1(I::Codigo), im) && !imoveis.remove()) {
                    ok = false;
                    break;
                }
            }
        }
        if (ok)
            ok = clientes.remove();
        if (ok) {
            transacao.confirmar();
            feito = true;
        }
    } catch (const db::Erro& e) {
        dlg.erro(e.mensagem());
    }
    try {
        if (!filtro.isEmpty())
            imoveis.setFilter(filtro);
        imoveis.setFiltered(filtrado);
        if (!feito) {
            imoveis.refresh();
            clientes.refresh();
        }
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    return feito ? Resultado::Feito : Resultado::Recusado;
}

} // namespace clientes
