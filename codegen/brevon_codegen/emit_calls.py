"""The calls of a generated member: one overload form per declared overload (the positional fast
path over the argument vector, the keyword-aware parser as the fallback, the accepted argument
classes of its parameters), the managed call and the conversion of its result. A mixin of the type
emitter (emit_module.TypeEmitter), whose `w`, `module`, `t` and names it uses."""
from . import kinds


class CallEmission:
    def emit_overload(self, m, name):
        fn = f"overload_{name}_{m.managed}" if m.kind != "ctor" else f"overload_{name}"
        self.w(f"int {fn}(PyObject* self, PyShCallArgs& call, PyObject** result) {{")
        if m.kind == "ctor" or m.kind == "static":
            self.w("    (void)self;")
        call_args = self.emit_parse(m)
        entry = m.entries[0]
        if m.kind == "method":
            call_args = ["clr_handle(self)"] + call_args
        self.emit_call_and_result(m, entry, call_args, ctor=(m.kind == "ctor"))
        self.w("    return 1;", "}", "")
        return fn

    def form_accepts(self, m):
        """What each parameter's converter may accept (the kAccepts* sets of overloads.hpp), or None
        when some parameter has no such set. A by-reference parameter takes only a list."""
        sets = []
        for p in m.params:
            accepts = "kAcceptsOtherObjects" if p.by_ref else kinds.param_kind(p.type, self.module).accepts
            if accepts is None:
                return None
            sets.append(accepts)
        return sets

    def emit_form_table(self, array, forms):
        """The forms of a group, (function, member) in order; an inherited tail has no member. With
        several forms, each lists what its parameters accept, so that the group can pass over a form
        whose arguments cannot convert (overloads.hpp)."""
        entries = []
        for fn, m in forms:
            sets = self.form_accepts(m) if m is not None and len(forms) > 1 else None
            if sets is None:
                entries.append(f"{{{fn}, -1, nullptr}}")
            elif not sets:
                entries.append(f"{{{fn}, 0, nullptr}}")
            else:
                self.w(f"constexpr uint8_t kAccepts_{fn}[] = {{{', '.join(sets)}}};")
                entries.append(f"{{{fn}, {len(sets)}, kAccepts_{fn}}}")
        self.w(f"const PyShOverloadForm {array}[] = {{", *(f"    {e}," for e in entries), "};", "")

    def emit_parse(self, m):
        """Converts the arguments: a call with exactly the positional arguments runs the converters
        on the call's items directly; any other call goes through the keyword-aware parser, over the
        tuple and dictionary that the call makes once for all its forms, whose own texts then report
        a wrong count or keyword. Both run the same converters in the same order. The format is one
        "O&" per parameter and nothing else: it names no function, so the parser's texts say
        "function" ("function takes at most 0 arguments (1 given)")."""
        kws = ", ".join(f'"{p.keyword}"' for p in m.params)
        self.w(f"    static const char* const keywords[] = {{{kws + ', ' if kws else ''}nullptr}};")
        fmt, units, call_args = "", [], []
        for k, p in enumerate(m.params):
            kind = kinds.param_kind(p.type, self.module)
            v = f"v{k}"
            self.w("    " + kind.local.format(v=v))
            if p.by_ref:
                self.w(f"    PyParamByRef r{k}{{nullptr, PyShOAnd<{kind.converter}>, {kind.target.format(v=v)}}};")
                if not m.slots:
                    self.w(f"    PyObject* out{k} = nullptr;")
                units.append(("fn_conv_py_parbyref_to_clr_parbyref", f"&r{k}"))
                if m.slots:
                    # An array's new handle comes back beside it; a byte array's in its object slot.
                    call_args.append(kind.argument.format(v=v))
                    if kinds.slot_out_native(p.type, self.module):
                        self.w(f"    void* handle{k} = nullptr;")
                        call_args.append(f"&handle{k}")
                elif kinds.is_by_ref_handle(p.type, self.module):
                    # A struct comes back as the handle of a new boxed value, wrapped after the call.
                    self.w(f"    void* value{k} = nullptr;")
                    call_args += [kind.argument.format(v=v), f"&value{k}"]
                elif self.by_ref_value(p):
                    # A number comes back as its value, made into a Python object after the call.
                    self.w(f"    {kind.native} value{k} = 0;")
                    call_args += [kind.argument.format(v=v), f"&value{k}"]
                else:
                    call_args += [kind.argument.format(v=v), f"&out{k}"]
            else:
                units.append((kind.converter, kind.target.format(v=v)))
                call_args.append(kind.argument.format(v=v))
            fmt += "O&"
        handles = self.by_ref_handles(m)
        if handles:
            self.w(f"    void* pins[{len(handles)}] = {{}};")
            call_args.append("pins")
        extra = "".join(f", PyShOAnd<{conv}>, {target}" for conv, target in units)
        parse = (f'PyArg_ParseTupleAndKeywords(args, kwargs, "{fmt}", '
                 f"const_cast<char**>(keywords){extra})")
        fallback = ["        PyObject* args;", "        PyObject* kwargs;",
                    f"        if (!call.as_tuple(&args, &kwargs) || !{parse}) return 0;"]
        if not units:
            self.w("    if (!call.positional_only(0)) {", *fallback, "    }")
            return call_args
        direct = " ||\n            ".join(
            f"!PyShOAnd<{conv}>(call.item({k}), {target})" for k, (conv, target) in enumerate(units))
        self.w(f"    if (call.positional_only({len(units)})) {{",
               f"        if ({direct}) return 0;",
               "    } else {", *fallback, "    }")
        return call_args

    def by_ref_handles(self, m):
        """The positions of the by-reference parameters whose outputs are handles of structs."""
        return [k for k, p in enumerate(m.params) if p.by_ref and kinds.is_by_ref_handle(p.type, self.module)]

    def by_ref_value(self, p):
        """Whether a by-reference parameter's value comes back as a native value (a number)
        rather than as a Python object that the managed side builds."""
        return kinds.by_ref_out_native(p.type, self.module) != "PyObject**"

    def emit_call_and_result(self, m, entry, call_args, ctor=False):
        host_call = f"{self.host}::get_instance().{entry}"
        by_refs = [k for k, p in enumerate(m.params) if p.by_ref]
        if ctor:
            self.w(f"    void* handle = {host_call}({', '.join(call_args)});",
                   "    *result = wrp_constructed(self, handle);")
            return
        result = kinds.result_kind(m.result, self.module)
        if m.slots:
            self.emit_slot_call(m, host_call, call_args, result)
            return
        args = list(call_args)
        if result.out_type:
            self.w(f"    {result.out_type} out{{}};")
            args.append("&out")
        if result.native == "void":
            self.w(f"    {host_call}({', '.join(args)});")
        else:
            self.w(f"    {result.native} const r = {host_call}({', '.join(args)});")
        values = any(self.by_ref_value(m.params[k]) for k in by_refs)
        if by_refs and not values:
            self.w("    PyObject* pushed[] = {" + ", ".join(f"out{k}" for k in by_refs) + "};")
        if by_refs:
            self.w("    PyObject* lists[] = {" + ", ".join(f"r{k}.list" for k in by_refs) + "};")
        self.w("    if (PyErr_Occurred()) {")
        if result.releases:
            self.w(f"        {result.releases}")
        if result.native == "void*":
            self.w("        if (r != nullptr) fn_free_clr_handle(r);")
        for k in by_refs:
            self.w(f"        Py_XDECREF(out{k});")
        handles = self.by_ref_handles(m)
        if handles:
            self.w(f"        wrp_release_pins(pins, 0, {len(handles)});")
        self.w("        *result = nullptr;", "        return 1;", "    }")
        if values:
            self.emit_by_ref_values(m, by_refs, result)
            return
        for n_, k in enumerate(by_refs):
            self.w(f"    if (fn_push_parbyref_outvalue(lists[{n_}], pushed[{n_}]) < 0) {{")
            for later in by_refs[n_ + 1:]:
                self.w(f"        Py_XDECREF(out{later});")
            if result.releases:
                self.w(f"        {result.releases}")
            self.w("        *result = nullptr;", "        return 1;", "    }")
        self.w(f"    *result = {result.convert};")

    def emit_slot_call(self, m, host_call, call_args, result):
        """A call whose by-reference arrays come back through slots: the entry receives the object
        slot array and the handle slot array last; the result is made unless an error is pending,
        and wrp_finish_slot_call wraps the arrays and stores every new value into its list."""
        by_refs = [k for k, p in enumerate(m.params) if p.by_ref]
        self.w(f"    PyObject* objects[{len(by_refs) + 1}] = {{}};", "    void* cleanup[1] = {};")
        args = ", ".join(call_args + ["objects", "cleanup"])
        if result.native == "void":
            self.w(f"    {host_call}({args});")
        else:
            self.w(f"    {result.native} const r = {host_call}({args});")
        if result.native == "void*":
            # A handle result is wrapped only when the call succeeded, else released here.
            self.w("    if (PyErr_Occurred() && r != nullptr) fn_free_clr_handle(r);")
        refs = []
        for k in by_refs:
            element_id = kinds.generic_array_id(m.params[k].type, self.module)
            if kinds.slot_out_native(m.params[k].type, self.module):
                refs.append(f"{{r{k}.list, handle{k}, wrpPygn_conv_clr_to_py_array_{element_id}}}")
            else:
                refs.append(f"{{r{k}.list, nullptr, nullptr}}")
        self.w(f"    const PySlotByRef refs[] = {{{', '.join(refs)}}};",
               f"    *result = wrp_finish_slot_call(PyErr_Occurred() ? nullptr : {result.convert}, refs, "
               f"{len(by_refs)}, objects, cleanup);")

    def emit_by_ref_values(self, m, by_refs, result):
        """Numbers and structs passed by reference: the result is made first, then in parameter
        order a Python number of each value and a new object owning each struct's handle, each only
        while everything before it was made; then each is written into its list in parameter order.
        On a failure what was made and not yet handed to a list is released (values already written
        stay), and so is every handle output not wrapped, through its release slot."""
        handles = self.by_ref_handles(m)
        if handles:
            self.w("    std::size_t wrapped = 0;")
        self.w(f"    PyObject* converted = {result.convert};")
        previous = "converted"
        for k in by_refs:
            if k in handles:
                convert = kinds.result_kind(m.params[k].type, self.module).convert
                made = "(++wrapped, " + convert.replace("(r,", f"(value{k},") + ")"
            else:
                made = kinds.result_kind(m.params[k].type, self.module).convert.replace("(r)", f"(value{k})")
            self.w(f"    PyObject* made{k} = {previous} != nullptr ? {made} : nullptr;")
            previous = f"made{k}"
        if handles:
            self.w(f"    wrp_release_pins(pins, wrapped, {len(handles)});")
        self.w("    if (converted == nullptr) return 1;  // nothing after it was made")
        made = ", ".join(f"made{k}" for k in by_refs)
        self.w(f"    PyObject* made[] = {{{made}}};",
               f"    if (wrp_push_by_ref_values(lists, made, {len(by_refs)}) < 0) {{",
               "        Py_DECREF(converted);", "        *result = nullptr;", "        return 1;", "    }",
               "    *result = converted;")

    # -- members -----------------------------------------------------------------------------
