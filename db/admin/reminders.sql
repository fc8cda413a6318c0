-- The first text of the appointment reminder, in every language.
insert into s_mensajessms_idiomes (idioma, text)
select idioma, trim(decode(idioma,
    0, '<paciente>, li recordem la seva cita a <clinica> el <fecha> a les <hora> amb <doctor>.',
    3, '<paciente>, lembramos a sua consulta em <clinica> no dia <fecha> pelas <hora> com <doctor>.',
    5, '<paciente>, this is a reminder of your appointment at <clinica> on <fecha> at <hora> with <doctor>.',
    6, '<paciente>, nous vous rappelons votre rendez-vous à <clinica> le <fecha> à <hora> avec <doctor>.',
    '<paciente>, le recordamos su cita en <clinica> el <fecha> a las <hora> con <doctor>.'))
from codigos_idioma;
