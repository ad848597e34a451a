"""Items of the printer settings' collections made from a name, for the tests of those collections."""
import brevon.limnar as limnar

printing = limnar.printing


def paper_size(name):
    return printing.PaperSize(name, 100, 200)


def paper_source(name):
    source = printing.PaperSource()
    source.source_name = name
    return source


def resolution(name):
    """A resolution named by its x, the name's length."""
    made = printing.PrinterResolution()
    made.x = len(name)
    return made
