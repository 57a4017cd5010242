// The tabs of the settings' parameter panel that edit the one row of
// `Configuracoes` (through the form's data source) and the dot-matrix margins
// button: "Juros", "Multa Moratória", "Instruções de Pagamento", "Diversos",
// "Margens Boleto Matricial" and "Carta de Cobrança".
#pragma once

class QWidget;

namespace ui {
class FonteDados;
}

namespace configuracoes {

QWidget* criarAbaJuros(ui::FonteDados& parametros, QWidget* pai);
QWidget* criarAbaMulta(ui::FonteDados& parametros, QWidget* pai);
// The rich text of the booklets' instructions (`DBRichEdit1`), with "Formatar Fonte".
QWidget* criarAbaInstrucoes(ui::FonteDados& parametros, QWidget* pai);
QWidget* criarAbaDiversos(ui::FonteDados& parametros, QWidget* pai);
// "Modificar Margens do Boleto Matricial" (`Button9`).
QWidget* criarAbaMargens(QWidget* pai);
// The collection letter (`DBRichEdit3`), kept as RTF.
QWidget* criarAbaCarta(ui::FonteDados& parametros, QWidget* pai);

} // namespace configuracoes
