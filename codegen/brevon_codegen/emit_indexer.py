"""The indexer of a generated class: the readers and the writer of one item over its
btp_SqGetItem, btp_SqGetItemNoCheck and btp_SqSetItem entries, the slots that hand them to the
shared item helpers (wrapper/indexer.hpp) and the sequence and mapping tables. A mixin of the type
emitter (emit_module.TypeEmitter), whose `w`, `module`, `t`, `n` and `host` it uses."""
from . import kinds


def _release(result):
    """How to release the item `r` that a failed read left."""
    if result.native == "void*":
        return "if (r != nullptr) fn_free_clr_handle(r);"
    return result.releases


class IndexerEmission:
    def emit_indexer(self):
        """Sets self.sequence_table and self.mapping_table (None without them)."""
        self.sequence_table = self.mapping_table = None
        m = self.t.indexer()
        if m is None:
            self.emit_sequence_tables([], None)
            return
        n, host = self.n, f"{self.host}::get_instance()"
        result = kinds.result_kind(m.result, self.module)
        release = _release(result)
        self.w(self.open, "",
               "int32_t read_item(PyObject* self, int32_t index, PyObject** result) {",
               f"    {result.native} r{{}};",
               f"    const int32_t status = {host}.btp_SqGetItem(clr_handle(self), index, &r);",
               "    if (status != 0 || PyErr_Occurred()) {",
               *([f"        {release}"] if release else []),
               "        return status == 0 ? -1 : status;", "    }",
               f"    *result = {result.convert};", "    return 0;", "}", "")
        item_slot = n.local_name(f"wrpPy_bltp_sq_item")
        self.w(f"PyObject* {item_slot}(PyObject* self, Py_ssize_t index) {{",
               "    return wrp_indexer_item(self, index, read_item);", "}", "")
        slots = [f"sq_item = {item_slot}"]
        if not m.readonly:
            kind = kinds.param_kind(m.result, self.module)
            assign_slot = n.local_name(f"wrpPy_bltp_sq_ssitem")
            self.w("int32_t write_item(PyObject* self, int32_t index, PyObject* value) {",
                   "    " + kind.local.format(v="v0"),
                   f"    if (!PyShOAnd<{kind.converter}>(value, {kind.target.format(v='v0')})) return -1;",
                   f"    return {host}.btp_SqSetItem(clr_handle(self), index, {kind.argument.format(v='v0')});",
                   "}", "",
                   f"int {assign_slot}(PyObject* self, Py_ssize_t index, PyObject* value) {{",
                   "    return wrp_indexer_assign(self, index, value, write_item);", "}", "")
            slots.append(f"sq_ass_item = {assign_slot}")
        subscript = None
        if m.sizable:
            subscript = n.local_name(f"wrpPy_bltp_mp_subscript_sizable")
            self.w("PyObject* read_item_nocheck(PyObject* self, int32_t index) {",
                   f"    {result.native} const r = {host}.btp_SqGetItemNoCheck(clr_handle(self), index);",
                   "    if (PyErr_Occurred()) {", *([f"        {release}"] if release else []),
                   "        return nullptr;", "    }",
                   f"    return {result.convert};", "}", "",
                   f"PyObject* {subscript}(PyObject* self, PyObject* key) {{",
                   "    return wrp_indexer_subscript_sizable(self, key, read_item, read_item_nocheck);",
                   "}", "")
        self.w(self.close, "")
        self.emit_sequence_tables(slots, subscript)

    def emit_sequence_tables(self, slots, subscript):
        """The sequence table of the indexer's slots and, for a class that takes the interop
        collection protocol, the protocol's length, concatenation, repetition and membership; the
        mapping table of a sizable indexer's subscript (with that length)."""
        n = self.n
        length = "wrpPye_bltp_icollection_length" if self.t.collection else "nullptr"
        if self.t.collection:
            slots = [f"sq_length = {length}", "sq_concat = wrpPye_bltp_icollection_concat",
                     "sq_repeat = wrpPye_bltp_icollection_repeat", *slots,
                     "sq_contains = wrpPye_bltp_icollection_sq_contains"]
        if not slots:
            return
        self.w(self.open, "")
        self.sequence_table = n.local_name(f"wrpPy_tysd_{self.t.name}")
        self.w(f"PySequenceMethods {self.sequence_table} = [] {{",
               "    PySequenceMethods methods{};",
               *[f"    methods.{slot};" for slot in slots], "    return methods;", "}();", "")
        if subscript:
            self.mapping_table = n.local_name(f"wrpPy_tygd_{self.t.name}")
            self.w(f"PyMappingMethods {self.mapping_table} = {{{length}, {subscript}, nullptr}};", "")
        self.w(self.close, "")

    def indexer_type_lines(self):
        lines = []
        if self.sequence_table:
            lines.append(f"    type.tp_as_sequence = &{self.sequence_table};")
        if self.mapping_table:
            lines.append(f"    type.tp_as_mapping = &{self.mapping_table};")
        return lines
