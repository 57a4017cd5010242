#include "core/importacao_leitura.h"

namespace importacao {

ErroLeitura::ErroLeitura(int linha, const QString& motivo)
    : std::runtime_error(QStringLiteral("linha %1: %2").arg(linha).arg(motivo).toStdString()), m_linha(linha),
      m_motivo(motivo)
{}

namespace {

class Leitor {
public:
    explicit Leitor(const QString& texto) : m_t(texto) {}

    QList<Comando> ler()
    {
        QList<Comando> r;
        pularEspacos();
        while (!fim()) {
            r << comando();
            pularEspacos();
        }
        return r;
    }

private:
    bool fim() const { return m_p >= m_t.size(); }
    QChar atual() const { return fim() ? QChar() : m_t.at(m_p); }

    void avancar()
    {
        if (m_t.at(m_p) == QLatin1Char('\n'))
            ++m_linha;
        ++m_p;
    }

    void pularEspacos()
    {
        while (!fim() && atual().isSpace())
            avancar();
    }

    // At the end of the text the statement is cut short: the line where it
    // starts tells the clerk which one.
    [[noreturn]] void falhar(const QString& motivo) const
    {
        if (fim())
            throw ErroLeitura(m_inicio, QStringLiteral("o comando não termina (%1)").arg(motivo));
        throw ErroLeitura(m_linha, motivo);
    }

    static bool controle(QChar c)
    {
        return c.category() == QChar::Other_Control && c != QLatin1Char('\n') && c != QLatin1Char('\r') &&
               c != QLatin1Char('\t');
    }

    static bool letraDeNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

    // A name or a keyword.
    QString palavra()
    {
        pularEspacos();
        const qsizetype inicio = m_p;
        while (!fim() && letraDeNome(atual()))
            avancar();
        return m_t.mid(inicio, m_p - inicio);
    }

    QString nome(const QString& oQue)
    {
        const QString n = palavra();
        if (n.isEmpty())
            falhar(QStringLiteral("falta %1").arg(oQue));
        return n;
    }

    void chave(const char* esperada)
    {
        const QString p = palavra();
        if (p.compare(QLatin1String(esperada), Qt::CaseInsensitive) != 0)
            falhar(QStringLiteral("esperava %1").arg(QLatin1String(esperada)));
    }

    void sinal(QChar c)
    {
        pularEspacos();
        if (atual() != c)
            falhar(QStringLiteral("esperava \"%1\"").arg(c));
        avancar();
    }

    bool talvez(QChar c)
    {
        pularEspacos();
        if (atual() != c)
            return false;
        avancar();
        return true;
    }

    Literal literal()
    {
        pularEspacos();
        Literal l;
        const QChar c = atual();
        if (c == QLatin1Char('\'')) {
            const int linhaInicio = m_linha;
            l.tipo = Literal::Tipo::Texto;
            avancar();
            for (;;) {
                if (fim())
                    throw ErroLeitura(linhaInicio, QStringLiteral("texto entre aspas sem o fecho"));
                if (atual() == QLatin1Char('\'')) {
                    avancar();
                    if (atual() == QLatin1Char('\'')) {
                        l.texto += QLatin1Char('\'');
                        avancar();
                        continue;
                    }
                    break;
                }
                // A name or an address never holds a control character: one
                // (a NUL, an escape) would travel on to slips, remittances
                // and tax files. Line breaks and tabs are a memo's own.
                if (controle(atual()))
                    throw ErroLeitura(m_linha, QStringLiteral("o texto entre aspas traz um caractere de controle "
                                                              "(código %1), que não pode ser importado")
                                                   .arg(atual().unicode()));
                l.texto += atual();
                avancar();
            }
            return l;
        }
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) {
            l.tipo = Literal::Tipo::Numero;
            const qsizetype inicio = m_p;
            avancar();
            while (!fim() && (atual().isDigit() || atual() == QLatin1Char('.') || atual() == QLatin1Char('E') ||
                              atual() == QLatin1Char('e') ||
                              ((atual() == QLatin1Char('-') || atual() == QLatin1Char('+')) &&
                               (m_t.at(m_p - 1) == QLatin1Char('E') || m_t.at(m_p - 1) == QLatin1Char('e')))))
                avancar();
            l.texto = m_t.mid(inicio, m_p - inicio);
            return l;
        }
        l.tipo = Literal::Tipo::Palavra;
        l.texto = palavra();
        if (l.texto.isEmpty())
            falhar(QStringLiteral("valor inválido"));
        return l;
    }

    Comando comando()
    {
        Comando k;
        k.linha = m_linha;
        m_inicio = m_linha;
        const QString verbo = palavra();
        if (verbo.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0) {
            k.tipo = Comando::Tipo::Insert;
            chave("INTO");
            k.tabela = nome(QStringLiteral("o nome da tabela"));
            sinal(QLatin1Char('('));
            do
                k.colunas << nome(QStringLiteral("o nome de uma coluna"));
            while (talvez(QLatin1Char(',')));
            sinal(QLatin1Char(')'));
            chave("VALUES");
            sinal(QLatin1Char('('));
            do
                k.valores << literal();
            while (talvez(QLatin1Char(',')));
            sinal(QLatin1Char(')'));
            sinal(QLatin1Char(';'));
            if (k.colunas.size() != k.valores.size())
                throw ErroLeitura(k.linha, QStringLiteral("o comando traz %1 colunas e %2 valores")
                                               .arg(k.colunas.size())
                                               .arg(k.valores.size()));
            return k;
        }
        if (verbo.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0) {
            k.tipo = Comando::Tipo::Update;
            k.tabela = nome(QStringLiteral("o nome da tabela"));
            chave("SET");
            do {
                k.colunas << nome(QStringLiteral("o nome de uma coluna"));
                sinal(QLatin1Char('='));
                k.valores << literal();
            } while (talvez(QLatin1Char(',')));
            chave("WHERE");
            k.colunaCondicao = nome(QStringLiteral("a coluna da condição"));
            sinal(QLatin1Char('='));
            k.valorCondicao = condicao();
            return k;
        }
        if (verbo.isEmpty())
            falhar(QStringLiteral("texto que não é um comando"));
        falhar(QStringLiteral("comando %1 não aceito: o arquivo só pode trazer INSERT e UPDATE").arg(verbo.toUpper()));
    }

    // The raw text of the condition, up to the ";" that ends its line.
    QString condicao()
    {
        const qsizetype inicio = m_p;
        while (!fim()) {
            if (atual() == QLatin1Char(';')) {
                qsizetype q = m_p + 1;
                while (q < m_t.size() && (m_t.at(q) == QLatin1Char(' ') || m_t.at(q) == QLatin1Char('\t')))
                    ++q;
                if (q >= m_t.size() || m_t.at(q) == QLatin1Char('\r') || m_t.at(q) == QLatin1Char('\n')) {
                    const QString valor = m_t.mid(inicio, m_p - inicio).trimmed();
                    avancar();
                    return valor;
                }
            }
            avancar();
        }
        throw ErroLeitura(m_inicio, QStringLiteral("comando sem o \";\" final"));
    }

    const QString& m_t;
    qsizetype m_p = 0;
    int m_linha = 1;
    int m_inicio = 1; // where the statement being read starts
};

} // namespace

QList<Comando> lerComandos(const QString& texto)
{
    return Leitor(texto).ler();
}

} // namespace importacao
