#include "cobranca/boletos/remessa_regras.h"

#include "cobranca/boletos/boletos_gravacao.h"
#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/rotinas.h"
#include "modelo/esquema.h"
#include "modelo/log_erros.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <map>

namespace boletos {

namespace {

namespace B = campos::Boletos;

bool soDigitos(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString digitosDe(const QString& s)
{
    QString r;
    for (const QChar c : s)
        if (c >= u'0' && c <= u'9')
            r.append(c);
    return r;
}

bool ehSegmento(const QString& linha, QChar segmento)
{
    return linha.size() >= 14 && linha[13] == segmento;
}

void exigirCnab240(const QStringList& linhas)
{
    for (const QString& l : linhas)
        if (l.size() != 240)
            throw ErroBoleto(QStringLiteral("O arquivo não está no layout CNAB240."));
}

// A temporary name beside `arquivo`, so that the final rename stays on one file system.
QString nomeTemporario(const QString& arquivo)
{
    const QFileInfo fi(arquivo);
    return fi.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(fi.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
}

} // namespace

std::optional<double> lerNossoNumero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (!soDigitos(t) || t.size() > 18)
        return std::nullopt;
    return t.toDouble();
}

std::optional<int> lerNumeroArquivo(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || !soDigitos(t.startsWith(u'-') ? t.mid(1) : t))
        return std::nullopt;
    return n;
}

QString comExtensaoRemessa(const QString& nome)
{
    const QString sufixo = QFileInfo(nome).suffix().toLower();
    if (sufixo == u"rem" || sufixo == u"txt" || sufixo == u"crm")
        return nome;
    return nome + QStringLiteral(".rem");
}

TitulosRemessa montarTitulosRemessa(db::Database& banco, double inicial, double final, TTitulo& titulo,
                                    const QDate& hoje, std::optional<double> conta)
{
    TitulosRemessa r;
    db::Query q(banco, conta ? QStringLiteral("SELECT * FROM boletos WHERE nossonumero >= ? AND nossonumero <= ? "
                                              "AND banco = ? ORDER BY codigo")
                             : QStringLiteral("SELECT * FROM boletos WHERE nossonumero >= ? AND nossonumero <= ? "
                                              "ORDER BY codigo"));
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(B::TABELA)))
        q.setTipos(*def);
    q.addBindValue(inicial);
    q.addBindValue(final);
    if (conta)
        q.addBindValue(*conta);
    q.openAll();
    if (q.recordCount() == 0) {
        r.recusa = QStringLiteral("Nenhum boleto tem nosso número entre %1 e %2.")
                       .arg(numeroComoTexto(inicial), numeroComoTexto(final));
        return r;
    }

    // One account for the whole file.
    std::optional<double> contaDoArquivo;
    for (bool ok = q.first(); ok && !q.eof(); ok = q.next()) {
        const double daLinha = q.campo(B::Banco).asFloat();
        if (contaDoArquivo && *contaDoArquivo != daLinha) {
            r.recusa = QStringLiteral("Os boletos de nosso número %1 a %2 são de mais de uma conta bancária. Um "
                                      "arquivo remessa vai para um só banco e uma só conta: escolha uma faixa de "
                                      "boletos da mesma conta.")
                           .arg(numeroComoTexto(inicial), numeroComoTexto(final));
            return r;
        }
        contaDoArquivo = daLinha;
    }
    r.conta = lerConta(banco, *contaDoArquivo);
    if (!r.conta) {
        r.recusa = QStringLiteral("A conta bancária dos boletos (código %1) não está cadastrada.")
                       .arg(numeroComoTexto(*contaDoArquivo));
        return r;
    }

    const EmpresaBoleto empresa = lerEmpresa(banco);
    std::map<double, std::optional<PagadorBoleto>> pagadores;
    for (bool ok = q.first(); ok && !q.eof(); ok = q.next()) {
        LinhaBoleto b = linhaBoleto(q);
        // A slip saved without an issue date is dated when it is first sent,
        // as when it is first printed: the file and every page carry one date.
        if (!b.data.isValid())
            b.data = fixarDataDeEmissao(banco, b.codigo, hoje);
        auto it = pagadores.find(b.sacado);
        if (it == pagadores.end())
            it = pagadores.emplace(b.sacado, lerPagador(banco, b.sacado)).first;
        QString motivo;
        if (!it->second)
            motivo = QStringLiteral("O sacado do boleto (código %1) não está no cadastro de clientes.")
                         .arg(numeroComoTexto(b.sacado));
        else
            motivo = preencherTitulo(titulo, b, *r.conta, empresa, *it->second, hoje, Uso::Remessa);
        if (motivo.isEmpty())
            r.titulos.AdicionarCopia(titulo);
        else
            r.deixados.append({b.codigo, numeroComoTexto(b.nossoNumero), motivo});
    }
    if (r.titulos.isEmpty())
        r.recusa = QStringLiteral("Nenhum boleto da faixa pôde ser incluído no arquivo remessa.");
    return r;
}

void substituirNaLinha(QString& linha, int posicao, const QString& texto)
{
    if (posicao < 1 || posicao - 1 + texto.size() > linha.size())
        throw ErroBoleto(QStringLiteral("O texto \"%1\" não cabe na posição %2 de uma linha de %3 caracteres.")
                             .arg(texto)
                             .arg(posicao)
                             .arg(linha.size()));
    linha.replace(posicao - 1, texto.size(), texto);
}

QStringList editarRemessa033(const QStringList& linhas, const TTituloList& titulos)
{
    exigirCnab240(linhas);
    QStringList r = linhas;
    int k = 0;
    for (int i = 2; i < r.size(); ++i) {
        QString& l = r[i];
        if (!ehSegmento(l, u'P'))
            continue;
        if (k >= titulos.Count())
            throw ErroBoleto(QStringLiteral("O arquivo tem mais segmentos P que títulos (linha %1).").arg(i + 1));
        const TTitulo& t = titulos.Titulo(k++);
        substituirNaLinha(l, 58, QStringLiteral("5"));
        const QString atual = l.mid(44, 13);
        const QString comDigito = atual + t.DigitoNossoNumero();
        bool ok = false;
        const qint64 numero = comDigito.toLongLong(&ok);
        if (!ok || !soDigitos(comDigito))
            throw ErroBoleto(
                QStringLiteral("O nosso número \"%1\" da linha %2 não é um número.").arg(comDigito).arg(i + 1));
        const QString texto = QString::number(numero);
        if (texto.size() > 13)
            throw ErroBoleto(
                QStringLiteral("O nosso número %1 com o dígito não cabe nas 13 posições da linha %2 (posição "
                               "45). Use números de até 12 algarismos para este banco.")
                    .arg(texto)
                    .arg(i + 1));
        substituirNaLinha(l, 45, CampoN(texto, 13));
    }
    return r;
}

QStringList editarRemessa001(const QStringList& linhas, const ContaBoleto& conta, const QString& blocoConvenio)
{
    exigirCnab240(linhas);
    if (linhas.size() < 4)
        throw ErroBoleto(QStringLiteral("O arquivo remessa tem só %1 linhas.").arg(linhas.size()));
    if (!blocoConvenio.isEmpty() && blocoConvenio.size() != 20)
        throw ErroBoleto(QStringLiteral("O bloco do convênio do Banco do Brasil deve ter 20 caracteres; \"%1\" tem %2.")
                             .arg(blocoConvenio)
                             .arg(blocoConvenio.size()));
    const QString documento = digitosDe(conta.cnpjCpf);
    if (documento.size() > 14)
        throw ErroBoleto(QStringLiteral("O CPF/CNPJ \"%1\" da conta tem mais de 14 algarismos.").arg(conta.cnpjCpf));
    const QString tipo = documento.size() > 11 ? QStringLiteral("2") : QStringLiteral("1");

    QStringList r = linhas;
    substituirNaLinha(r[0], 18, tipo);
    substituirNaLinha(r[0], 19, CampoN(documento, 14));
    substituirNaLinha(r[1], 18, tipo);
    substituirNaLinha(r[1], 19, CampoN(documento, 15));
    if (!blocoConvenio.isEmpty()) {
        substituirNaLinha(r[0], 33, blocoConvenio);
        substituirNaLinha(r[1], 34, blocoConvenio);
    }
    substituirNaLinha(r[1], 200, QStringLiteral("00000000"));
    for (int i = 2; i < r.size() - 2; ++i) {
        QString& l = r[i];
        if (ehSegmento(l, u'P')) {
            // 38-57 keep the nosso número the writer put there: the bank reads it back.
            substituirNaLinha(l, 61, QStringLiteral("1"));
            substituirNaLinha(l, 62, QStringLiteral("1"));
            substituirNaLinha(l, 118, QStringLiteral("1"));
            substituirNaLinha(l, 224, QStringLiteral("1"));
            substituirNaLinha(l, 225, QStringLiteral("090"));
            substituirNaLinha(l, 230, QStringLiteral("0000000000"));
        } else if (ehSegmento(l, u'Q')) {
            substituirNaLinha(l, 111, QStringLiteral("   "));
            substituirNaLinha(l, 210, QStringLiteral("000"));
        }
    }
    substituirNaLinha(r[r.size() - 2], 24, QString(92, u'0'));
    QString& trailer = r.last();
    const QString quantidade = QString::number(r.size());
    if (quantidade.size() > 6)
        throw ErroBoleto(QStringLiteral("O arquivo tem %1 linhas: a contagem não cabe no trailer.").arg(quantidade));
    substituirNaLinha(trailer, 24, QStringLiteral("000000"));
    substituirNaLinha(trailer, 30 - int(quantidade.size()), quantidade);
    substituirNaLinha(trailer, 36, QString(205, u' '));
    return r;
}

QStringList editarRemessa104(const QStringList& linhas, const TTituloList& titulos)
{
    // The acceptance "N" and the issue date of a title (ddmmyy), the slip's
    // own date, followed by the four blank instruction positions.
    QStringList datas;
    for (int i = 0; i < titulos.Count(); ++i) {
        const QDate data = titulos.Titulo(i).DataDocumento;
        if (data.isValid() && !datas.contains(data.toString(u"ddMMyy")))
            datas << data.toString(u"ddMMyy");
    }
    QStringList r = linhas;
    for (QString& l : r)
        for (const QString& data : datas)
            l.replace(u'N' + data + QStringLiteral("    "), u'N' + data + QStringLiteral("0200"));
    return r;
}

QString gravarRemessa(TTituloList& titulos, const ContaBoleto& conta, const OpcoesRemessa& opcoes)
{
    if (titulos.isEmpty())
        return QStringLiteral("Não há boletos para o arquivo remessa.");
    const QString codigo = CodigoBancoFormatado(conta.bancoNumero);
    const QString final = opcoes.arquivo;
    const QString temporario = nomeTemporario(final);
    TRemessa remessa;
    remessa.TipoMovimento = tmRemessa;
    remessa.LayoutArquivo = opcoes.layout;
    remessa.NumeroArquivo = opcoes.numeroArquivo;
    remessa.DataArquivo = opcoes.agora;
    // Only the files edited below are read back; the others' lines go
    // straight to the file as the bank makes them.
    const bool editada = codigo == u"033" || codigo == u"001" || codigo == u"104";
    remessa.NomeArquivo = editada ? temporario : final;
    remessa.Titulos = titulos;
    auto limpar = [&] { QFile::remove(temporario); };
    try {
        if (!remessa.GerarArquivoRemessa()) {
            limpar();
            return QStringLiteral("O banco %1 não gera arquivo remessa no layout %2.")
                .arg(codigo, opcoes.layout == laCNAB400 ? QStringLiteral("CNAB400") : QStringLiteral("CNAB240"));
        }
        if (!editada) {
            titulos = remessa.Titulos; // as the writer left them (a bank may number them)
            return {};
        }
        QStringList linhas = cnab::LerLinhasArquivo(temporario);
        const bool cnab240 = !linhas.isEmpty() && linhas.first().size() == 240;
        if (codigo == u"033" && cnab240)
            linhas = editarRemessa033(linhas, remessa.Titulos);
        else if (codigo == u"001" && cnab240)
            linhas = editarRemessa001(linhas, conta, opcoes.blocoConvenio001);
        else if (codigo == u"104")
            linhas = editarRemessa104(linhas, remessa.Titulos);
        cnab::GravarLinhasArquivo(final, linhas);
        limpar();
    } catch (const ErroBoleto& e) {
        limpar();
        // The clerk chose the final name; the hidden temporary is ours.
        return QString(e.mensagem()).replace(temporario, final);
    }
    titulos = remessa.Titulos; // as the writer left them (a bank may number them)
    return {};
}

QStringList relatorioRemessa(const TTituloList& titulos, const OpcoesRemessa& opcoes)
{
    TRemessa remessa;
    remessa.TipoMovimento = tmRemessa;
    remessa.LayoutArquivo = opcoes.layout;
    remessa.NumeroArquivo = opcoes.numeroArquivo;
    remessa.DataArquivo = opcoes.agora;
    remessa.NomeArquivo = opcoes.arquivo;
    remessa.Titulos = titulos;
    return remessa.MontarRelatorio();
}

} // namespace boletos
