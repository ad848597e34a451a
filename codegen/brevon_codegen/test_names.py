"""The name rule, against the examples it is defined by."""
import unittest

from brevon_codegen.names import constant_name, member_name, wrapper_class_name


class NameRule(unittest.TestCase):
    def test_member_names(self):
        cases = {
            "ReadFVector4": "read_f_vector4", "Write16bIndicesTo": "write_16b_indices_to",
            "Length2": "length2", "UVRotation": "uv_rotation", "RenderAPIVersion": "render_api_version",
            "GetTypeFromProgID": "get_type_from_prog_id", "IsSZArray": "is_sz_array",
            "IsNestedFamANDAssem": "is_nested_fam_and_assem", "IsCOMObject": "is_com_object",
            "GUID": "guid", "progID": "prog_id", "typeName": "type_name",
        }
        for managed, python in cases.items():
            self.assertEqual(member_name(managed), python, managed)

    def test_constant_names(self):
        cases = {
            "XAxis": "X_AXIS", "FBX6100Binary": "FBX6100_BINARY", "FBX6100ASCII": "FBX6100ASCII",
            "Discreet3DS": "DISCREET_3DS", "Array2D": "ARRAY_2D", "GLTF2_Binary": "GLTF2_BINARY",
            "Brevon3DWeb": "BREVON_3D_WEB", "HTML5": "HTML5", "SemiAxis1": "SEMI_AXIS1",
            "GLTF2": "GLTF2", "EmptyTypes": "EMPTY_TYPES", "Delimiter": "DELIMITER",
        }
        for managed, python in cases.items():
            self.assertEqual(constant_name(managed), python, managed)

    def test_wrapper_class_names(self):
        self.assertEqual(wrapper_class_name("Brevon.Quorvel", "Coordinate", "17D28947"),
                         "WrpNs_Brevon.WrpNs_Quorvel.WrpCs_Coordina_17D28947")
        self.assertEqual(wrapper_class_name("Brevon.Speculo", "Type", "C6480AB9"),
                         "WrpNs_Brevon.WrpNs_Speculo.WrpCs_Type_C6480AB9")


if __name__ == "__main__":
    unittest.main()
